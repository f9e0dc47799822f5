#pragma once
// A timer on the event loop: Mode 0 off, 1 fires once, 2 fires every Period milliseconds.
// Its time comes from the event loop, or from a test's clock (TimerClock.h).

#include <QTimer>

#include "classlib/ui/Control.h"

namespace classlib {

class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    const char* ClassName() const override { return "Timer"; }

    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Period() const { return period_; }
    void SetPeriod(int ms);
    // Stops and starts the current period again.
    void Reset();
    bool RaisesEvent(std::string_view event) const override { return event == "Action"; }

    // One tick, as the event loop gives it.
    void Tick();

protected:
    void ApplyProperty(const DesignerProperty& p) override;

private:
    friend class TimerClock;
    // A tick from the clock: the timer lives until its Action has run.
    void Fire();
    void Arm();
    QTimer* timer_;
    QMetaObject::Connection timeout_;
    int mode_ = 0;
    int period_ = 1000;
};

} // namespace classlib
