// The tone player's routines: the note climbs 50..90 and starts again; the colouring window's
// timer sounds it.

#include "classlib/ui/WindowClasses.h"
#include "shell/common/mGlobals.h"

namespace mGlobals {

namespace {

// The colouring window, which holds the note player and the timer: reached by its class name,
// as it lies above this module.
classlib::Ref<classlib::Window> wColoringPages() { return classlib::ImplicitWindowNamed("wColoringPages.wColoringPages"); }

} // namespace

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
    wColoringPages()->Find<classlib::NotePlayer>("NotePlayer1")->SetInstrument(iInstrument);
    wColoringPages()->Find<classlib::Timer>("Timer2")->SetMode(2);
}

} // namespace mGlobals
