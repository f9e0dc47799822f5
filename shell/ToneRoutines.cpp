// The tone player's routines: the note climbs 50..90 and starts again; the colouring window's
// timer sounds it.

#include "colouring/wColoringPages.h"
#include "shell/mGlobals.h"

namespace mGlobals {

void mRandomTone()
{
    if (iTone > 49 && iTone < 91)
        iTone = iTone + 1;
    if (iTone < 50)
        iTone = 50;
    if (iTone > 90)
        iTone = 50;
    mPlayTone();
}

void mPlayTone()
{
    if (!bSoundOn)
        return;
    bPlay = true;
    ::wColoringPages()->NotePlayer1()->SetInstrument(iInstrument);
    ::wColoringPages()->ToneTimer()->SetMode(2);
}

} // namespace mGlobals
