// The palette of 20 swatches, the current-colour circle, and the darker and lighter keys.

#include "colouring/Palette.h"

#include <algorithm>

#include "colouring/wColoringPages.h"
#include "infowindows/HintWindows.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

// Entry n - 1 is the colour of swatch n; Event_Open copies each entry into its swatch's fill.
const Color kSwatchColors[20] = {
    RGB(255, 0, 0), RGB(255, 102, 153), RGB(255, 204, 204), RGB(255, 204, 0), RGB(255, 255, 0),
    RGB(255, 255, 204), RGB(0, 153, 0), RGB(0, 255, 0), RGB(102, 255, 102), RGB(0, 0, 153),
    RGB(0, 0, 255), RGB(102, 255, 255), RGB(102, 102, 255), RGB(102, 0, 255), RGB(10, 10, 10),
    RGB(255, 255, 255), RGB(153, 51, 0), RGB(153, 102, 0), RGB(68, 68, 68), RGB(136, 136, 136),
};

bool wColoringPages::Rectangle_MouseDown(int, int, int) { return true; }

void wColoringPages::Rectangle_MouseUp(int n, int, int)
{
    // The colour is read from the swatch's fill, not from the table, so the circle and
    // cSelectedColor always match what is shown.
    cSelectedColor = Swatch(n)->FillColor();
    ovlCurrentColor()->SetFillColor(cSelectedColor);
    // Swatch 1 gives tone 88 and swatch 20 gives tone 50, which stays inside the 50 to 90 range
    // the canvas uses.
    mGlobals::iTone = 90 - 2 * n;
    mGlobals::mPlayTone();
}

bool wColoringPages::Event_KeyDown(const std::string& key)
{
    // The colour is taken from the circle; the two assignments at the end keep it equal to
    // cSelectedColor.
    const std::uint32_t c = ovlCurrentColor()->FillColor().Value();
    const bool darken = key == "d" || key == "D";
    const bool lighten = key == "l" || key == "L";
    if (!darken && !lighten)
        return true;
    // The shifts read the value as 0xRRGGBB, one byte per channel.
    int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    if (darken) {
        // Each channel moves by 5 and is clamped, so darkening (12, 200, 255) gives (10, 195, 250)
        // and lightening (253, 100, 0) gives (255, 105, 5).
        r = std::max(r - 5, 10);
        g = std::max(g - 5, 10);
        b = std::max(b - 5, 10);
    } else {
        r = std::min(r + 5, 255);
        g = std::min(g + 5, 255);
        b = std::min(b + 5, 255);
    }
    if (mGlobals::bSoundOn)
        mGlobals::mRandomTone();
    ovlCurrentColor()->SetFillColor(RGB(r, g, b));
    cSelectedColor = RGB(r, g, b);
    return true;
}

bool wColoringPages::ovlCurrentColor_MouseDown(int, int) { return true; }
// These handlers only open the hint windows; Event_Activate closes them again when this window
// comes to the front.
void wColoringPages::ovlCurrentColor_MouseUp(int, int) { ::wCurrentColorMsg()->Show(); }

bool wColoringPages::StaticText1_MouseDown(int, int) { return true; }
void wColoringPages::StaticText1_MouseEnter() { StaticText1()->SetBold(true); }
void wColoringPages::StaticText1_MouseExit() { StaticText1()->SetBold(false); }
void wColoringPages::StaticText1_MouseUp(int, int) { ::wDarkerMsg()->Show(); }

bool wColoringPages::StaticText2_MouseDown(int, int) { return true; }
void wColoringPages::StaticText2_MouseEnter() { StaticText2()->SetBold(true); }
void wColoringPages::StaticText2_MouseExit() { StaticText2()->SetBold(false); }
void wColoringPages::StaticText2_MouseUp(int, int) { ::wLighterMsg()->Show(); }

} // namespace hueberry
