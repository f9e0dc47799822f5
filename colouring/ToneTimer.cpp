// The tone timer: the first tick sounds the pending note, the next silences notes 50 to 90 and
// stops the timer.

#include "colouring/wColoringPages.h"
#include "shell/mGlobals.h"

using namespace classlib;

namespace hueberry {

void wColoringPages::Timer2_Action()
{
    if (mGlobals::bPlay) {
        if (mGlobals::bSoundOn)
            NotePlayer1()->PlayNote(mGlobals::iTone, 127);
        mGlobals::bPlay = false;
        return;
    }
    for (int n = 50; n <= 90; ++n) {
        NotePlayer1()->PlayNote(n, 0);
        DoEvents();
    }
    ToneTimer()->SetMode(0);
}

} // namespace hueberry
