// Opening the colouring window, closing open hints when it comes to the front, and the Print item.

#include "colouring/Palette.h"
#include "colouring/wColoringPages.h"
#include "infowindows/HintWindows.h"
#include "common/mGlobals.h"
#include "common/wSplash.h"

using namespace classlib;

namespace hueberry {

void wColoringPages::Event_Open()
{
    // The fonts are set first; the swatch colours, page 1 and a white selected colour follow, and
    // the page is loaded and drawn before the start sound plays, so the splash closes only once
    // the page is shown.
    stCaption()->SetTextFont(mGlobals::sTheFont);
    stPage()->SetTextFont(mGlobals::sTheFont);
    bbNext()->SetTextFont(mGlobals::sTheFont);
    bbPrevious()->SetTextFont(mGlobals::sTheFont);

    for (int n = 1; n <= 20; ++n)
        Swatch(n)->SetFillColor(kSwatchColors[n - 1]);

    chOverlay()->SetValue(true);
    iPageNumber = 1;
    stPage()->SetText("Page " + Str(1) + " of " + Str(100));
    ::wColoringPages()->SetTitle("Hueberry");
    // The clicked colour starts as black and the selected colour as white, which matches the fill
    // of the circle.
    cClickedColor = RGB(0, 0, 0);
    cSelectedColor = RGB(255, 255, 255);
    ovlCurrentColor()->SetFillColor(cSelectedColor);

    mMacLoadPicture();
    mRedraw(nullptr);
    mSetCaption();

    if (mGlobals::bSoundOn && mGlobals::sndStartProg) {
        mGlobals::sndStartProg->SetVolume(90);
        mGlobals::sndStartProg->Play();
    }
    ::wSplash()->Close();
}

void wColoringPages::Event_Activate()
{
    // Each hint window whose open flag is set is closed whenever the colouring window comes to the
    // front.
    CloseHintIfOpen(mGlobals::bCurrColorWinOpen, ::wCurrentColorMsg);
    CloseHintIfOpen(mGlobals::bDarkerWinOpen, ::wDarkerMsg);
    CloseHintIfOpen(mGlobals::bLighterCWinOpen, ::wLighterMsg);
    CloseHintIfOpen(mGlobals::bPrintWinOpen, ::wPrintMsg);
}

// Print stays enabled at all times; FilePrint_Action itself checks bPrintOK and shows the print
// hint when it is false.
void wColoringPages::Event_EnableMenuItems() { FilePrint()->SetEnabled(true); }

} // namespace hueberry
