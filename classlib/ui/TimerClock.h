#pragma once
// Where timers take their time from. By default from the event loop: each running Timer has a
// QTimer. A test may install a ManualTimerClock instead: time then stands still until the test
// moves it on, and every running Timer ticks at its due times, in order, as the event loop would
// (a timer that is still busy with its own tick is not ticked again inside it).

#include <map>
#include <utility>
#include <vector>

namespace classlib {

class Timer;

class ManualTimerClock {
public:
    // Installs itself; timers started from then on run on it.
    ManualTimerClock();
    // Hands the running timers back to the event loop.
    ~ManualTimerClock();
    ManualTimerClock(const ManualTimerClock&) = delete;
    ManualTimerClock& operator=(const ManualTimerClock&) = delete;

    static ManualTimerClock* Current();

    // Milliseconds since the clock was installed.
    double Now() const { return now_; }
    // Moves time on, ticking each timer whose time comes. It may be called from inside a tick
    // (a waiting loop's turn): time then moves on there.
    void Advance(double ms);
    // When the timer ticked on this clock, in order.
    std::vector<double> TicksOf(const Timer& timer) const;

private:
    friend class Timer;
    void Schedule(Timer* timer, double due);
    void Cancel(Timer* timer);

    double now_ = 0;
    std::map<Timer*, double> due_;
    std::map<Timer*, int> ticking_;
    std::vector<std::pair<const Timer*, double>> ticks_;
};

} // namespace classlib
