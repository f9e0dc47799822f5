// The tone player's routines: the note climbs 50..90 and starts again; the colouring window's
// timer sounds it.

#include "common/mGlobals.h"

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
    const ToneOutput output = toneOutput ? toneOutput() : ToneOutput{};
    output.notePlayer->SetInstrument(iInstrument);
    output.timer->SetMode(2);
}

} // namespace mGlobals
