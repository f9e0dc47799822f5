// The tone timer: the first tick sounds the pending note, the next silences notes 50 to 90 and
// stops the timer, unless a new note became pending meanwhile.

#include "colouring/wColoringPages.h"
#include "common/mGlobals.h"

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
    // A click handled during the pass's turns has asked for a tone that the running timer could
    // not be started for: the timer goes on, and its next tick sounds it.
    if (!mGlobals::bPlay)
        ToneTimer()->SetMode(0);
}

} // namespace hueberry

mGlobals::ToneOutput ToneOutputOfColouringWindow()
{
    const auto w = ::wColoringPages();
    return {w->NotePlayer1(), w->ToneTimer()};
}
