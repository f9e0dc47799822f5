#include "classlib/testing/ManualTimerClock.h"

#include <algorithm>

#include "classlib/core/Services.h"
#include "classlib/ui/Timer.h"

namespace classlib {

ManualTimerClock::ManualTimerClock() : previous_(Services().timerClock)
{
    // The set refers to this clock for as long as it lives; the test owns it.
    Services().timerClock = std::shared_ptr<TimerClock>(std::shared_ptr<TimerClock>(), this);
}

ManualTimerClock::~ManualTimerClock()
{
    if (Services().timerClock.get() == this)
        Services().timerClock = previous_;
    std::vector<Timer*> running;
    for (const auto& [timer, due] : due_)
        running.push_back(timer);
    due_.clear();
    for (Timer* t : running)
        Rearm(*t);
}

std::vector<double> ManualTimerClock::TicksOf(const Timer& timer) const
{
    std::vector<double> times;
    for (const auto& [t, when] : ticks_)
        if (t == &timer)
            times.push_back(when);
    return times;
}

void ManualTimerClock::Schedule(Timer* timer, double due) { due_[timer] = due; }

void ManualTimerClock::Cancel(Timer* timer) { due_.erase(timer); }

void ManualTimerClock::Advance(double ms)
{
    const double target = now_ + ms;
    for (;;) {
        Timer* next = nullptr;
        double when = target;
        for (const auto& [timer, due] : due_) {
            if (due <= when && !ticking_.count(timer)) {
                next = timer;
                when = due;
            }
        }
        if (!next)
            break;
        now_ = std::max(now_, when);
        // A repeating timer's next tick is one period on from this one; Tick stops a one-shot.
        due_[next] = when + std::max(1, next->Period());
        ticks_.emplace_back(next, when);
        ++ticking_[next];
        Fire(*next); // may end the timer: `next` is only a key from here on
        if (auto it = ticking_.find(next); it != ticking_.end() && --it->second == 0)
            ticking_.erase(it);
    }
    now_ = std::max(now_, target);
}

} // namespace classlib
