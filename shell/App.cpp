// The application object: its Open sets the run-time settings and loads the sound effects.

#include "shell/App.h"

#include "common/ProductInfo.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

void App::Event_Open()
{
    // The preferences window's Event_Open copies this face onto its check boxes.
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;

    std::int32_t version = 0;
    // version stays 0 when Gestalt fails, and the test needs the call to succeed, so a failed
    // query lets start-up go on; only a reported version below 0x1040 shows the message and quits.
    if (Services().systemInfo->Gestalt("sysv", version) && version < 0x1040) {
        MsgBox(std::string("This program requires Mac OS X 10.4 or higher.  Find versions of this program for "
                           "other or older systems at ") +
            kProductWebPage);
        Quit(0);
    }

    mGlobals::bCurrColorWinOpen = false;
    mGlobals::bDarkerWinOpen = false;
    mGlobals::bLighterCWinOpen = false;
    // These are the values the preferences boxes show when that window opens; with bSoundOn false,
    // mPlayTone returns before touching the player.
    mGlobals::bSoundOn = true;
    mGlobals::bPrintOK = false;
    mGlobals::bPlay = false;

    mGlobals::mRandomInstrument();

    mGlobals::mLoadStartProgSound();
    mGlobals::mLoadPageForwardSound();
    mGlobals::mLoadRandomSound();
    mGlobals::mLoadPageBackSound();
}

} // namespace hueberry

Ref<hueberry::App> App() { return TheApplication().As<hueberry::App>(); }
