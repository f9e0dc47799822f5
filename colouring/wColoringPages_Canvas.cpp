// The page canvas: drawing the page with its numbers, and the colouring click.

#include "colouring/wColoringPages.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

bool wColoringPages::Canvas1_MouseDown(int, int) { return true; }

void wColoringPages::Canvas1_MouseUp(int x, int y)
{
    // The colour is sampled from the canvas as it is shown, before any fill, so it is the colour
    // the click landed on, and it alone decides below whether a fill happens.
    cClickedColor = Canvas1()->Graphics().Pixel(x, y);

    if (mGlobals::bSoundOn) {
        // A click higher than the last remembered height raises iTone by one, up to 90; a lower
        // one lowers it by one, down to 50; an equal height leaves it; the tone plays in every
        // case.
        if (y < imyYPos) {
            mGlobals::iTone = std::min(mGlobals::iTone + 1, 90);
            imyYPos = y;
        } else if (y > imyYPos) {
            mGlobals::iTone = std::max(mGlobals::iTone - 1, 50);
            imyYPos = y;
        }
        mGlobals::mPlayTone();
    }

    if (x < 0 || x > 799 || y < 0 || y > 599)
        return;
    if (cClickedColor == RGB(0, 0, 0) || cClickedColor == cSelectedColor)
        return;
    // The fill goes into q's surface, not onto the screen, so the redraw that follows is what
    // shows it.
    q->RGBSurface()->FloodFill(x, y, cSelectedColor);
    mRedraw(nullptr);
}

void wColoringPages::Canvas1_Paint(Graphics& g) { mRedraw(&g); }

void wColoringPages::chOverlay_Action() { mRedraw(nullptr); }

void wColoringPages::mRedraw(Graphics* g)
{
    // A null g means the canvas's own graphics, as after a click or a box toggle; q goes first and
    // q2 over it, so the numbers stay on top.
    Graphics& target = g ? *g : Canvas1()->Graphics();
    target.DrawPicture(q, 0, 0);
    if (chOverlay()->Value())
        target.DrawPicture(q2, 0, 0);
}

} // namespace hueberry
