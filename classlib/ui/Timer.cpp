/*
 * Runs a Timer control either on its own QTimer or, when a TimerClock is installed, on that
 * clock's schedule. Arm chooses between the two each time the mode, the period or a reset changes
 * the timing. Each tick goes through Fire to Tick, which turns a one-shot timer off before raising
 * Action.
 */
#include "classlib/ui/Timer.h"

#include <QCoreApplication>

#include "classlib/core/EventLoop.h"
#include "classlib/ui/TimerClock.h"

namespace classlib {

Timer::Timer() : timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    timeout_ = QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Fire(); });
}

Timer::~Timer()
{
    // The QTimer goes later (this may run inside its own timeout), but it never fires again.
    timer_->stop();
    QObject::disconnect(timeout_);
    if (auto* clock = ClockInForce())
        clock->Cancel(this);
    if (QCoreApplication::instance())
        timer_->deleteLater();
    else
        delete timer_;
}

void Timer::Fire()
{
    auto keep = weak_from_this().lock(); // an Action that lets go of the timer ends first
    RunGuarded([this] { Tick(); });
}

void Timer::Tick()
{
    if (mode_ == 0)
        return;
    // Switching off before Action runs lets the handler set the mode again and have it stick.
    if (mode_ == 1)
        SetMode(0);
    RaiseAction();
}

void Timer::SetMode(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    Arm();
}

void Timer::SetPeriod(int ms)
{
    period_ = ms;
    if (mode_ != 0)
        Arm();
}

void Timer::Reset() { Arm(); }

void Timer::Arm()
{
    timer_->stop();
    auto* clock = ClockInForce();
    if (clock)
        clock->Cancel(this);
    if (mode_ == 0)
        return;
    if (clock) {
        // Periods below 1 ms are raised to 1, so a period of 0 is scheduled 1 ms ahead.
        clock->Schedule(this, clock->Now() + std::max(1, period_));
        return;
    }
    timer_->setSingleShot(mode_ == 1);
    timer_->start(std::max(1, period_));
}

void Timer::ApplyProperty(const DesignerProperty& p)
{
    if (p.name == "Mode") SetMode(p.AsInt());
    else if (p.name == "Period") SetPeriod(p.AsInt());
    else Control::ApplyProperty(p);
}

} // namespace classlib
