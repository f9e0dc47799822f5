#pragma once
// A clock for timers that a test moves on: while one is installed, time stands still until the
// test moves it on, and every running Timer ticks at its due times, in order, as the event loop
// would (a timer that is still busy with its own tick is not ticked again inside it).

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "classlib/ui/TimerClock.h"

namespace classlib {

class ManualTimerClock : public TimerClock {
public:
    // Installs itself as Services().timerClock; timers started from then on run on it.
    ManualTimerClock();
    // Puts the clock before it back and hands the running timers to it.
    ~ManualTimerClock();
    ManualTimerClock(const ManualTimerClock&) = delete;
    ManualTimerClock& operator=(const ManualTimerClock&) = delete;

    // Milliseconds since the clock was installed.
    double Now() const override { return now_; }
    // Moves time on, ticking each timer whose time comes. It may be called from inside a tick
    // (a waiting loop's turn): time then moves on there.
    void Advance(double ms);
    // When the timer ticked on this clock, in order.
    std::vector<double> TicksOf(const Timer& timer) const;

    void Schedule(Timer* timer, double due) override;
    void Cancel(Timer* timer) override;

private:
    std::shared_ptr<TimerClock> previous_;

    double now_ = 0;
    std::map<Timer*, double> due_;
    std::map<Timer*, int> ticking_;
    std::vector<std::pair<const Timer*, double>> ticks_;
};

} // namespace classlib
