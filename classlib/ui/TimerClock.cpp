/*
 * Gives TimerClock subclasses access to a Timer's private Fire and Arm, and finds the clock set in
 * Services.
 */
#include "classlib/ui/TimerClock.h"

#include "classlib/core/Services.h"
#include "classlib/ui/Timer.h"

namespace classlib {

void TimerClock::Fire(Timer& timer) { timer.Fire(); }

void TimerClock::Rearm(Timer& timer) { timer.Arm(); }

TimerClock* ClockInForce() { return Services().timerClock.get(); }

} // namespace classlib
