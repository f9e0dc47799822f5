/*
 * Runs a thread that sleeps until woken, then renders the mix into a scratch buffer once per
 * device period until the mixer goes idle. The destructor sets the stop flag under the lock and
 * notifies, so either wait ends and the join returns.
 */
#include "classlib/audio/ClockOutput.h"

#include <chrono>

#include "classlib/audio/AudioFormat.h"

namespace classlib::audio {

ClockOutput::ClockOutput(Mixer& mixer) : mixer_(mixer), thread_([this] { Run(); }) {}

ClockOutput::~ClockOutput()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeup_.notify_all();
    thread_.join();
}

void ClockOutput::Wake()
{
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeup_.notify_all();
}

void ClockOutput::Run()
{
    using Clock = std::chrono::steady_clock;
    // At 48000 frames per second and 480 frames, the period is 10000 microseconds.
    const auto period = std::chrono::microseconds(1'000'000LL * kDeviceBufferFrames / mixer_.SampleRate());
    std::vector<float> discard(2 * kDeviceBufferFrames);
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeup_.wait(lock, [this] { return stop_ || woken_; });
        if (stop_)
            return;
        woken_ = false;
        auto next = Clock::now();
        while (!stop_ && !mixer_.IsIdle()) {
            // The lock is released while rendering, so Wake and the destructor never wait on a
            // render.
            lock.unlock();
            mixer_.Render(discard.data(), kDeviceBufferFrames);
            lock.lock();
            // Deadlines step from the first one, so a slow render shortens the next sleep instead
            // of letting the clock drift.
            next += period;
            wakeup_.wait_until(lock, next, [this] { return stop_; });
        }
        if (stop_)
            return;
    }
}

} // namespace classlib::audio
