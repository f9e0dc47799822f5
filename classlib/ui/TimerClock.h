#pragma once
// Where timers take their time from. By default from the event loop: each running Timer has a
// QTimer. A test may set another clock in Services().timerClock: the running timers then tick
// only when that clock says.

namespace classlib {

class Timer;

class TimerClock {
public:
    virtual ~TimerClock() = default;
    // Milliseconds on this clock.
    virtual double Now() const = 0;
    // The timer ticks when the clock reaches `due`, instead of at any time it was given before.
    virtual void Schedule(Timer* timer, double due) = 0;
    virtual void Cancel(Timer* timer) = 0;

protected:
    // A tick from the clock: the timer lives until its Action has run.
    static void Fire(Timer& timer);
    // Hands the timer to the clock in force now.
    static void Rearm(Timer& timer);
};

// The clock set in the services, or nil for the event loop's.
TimerClock* ClockInForce();

} // namespace classlib
