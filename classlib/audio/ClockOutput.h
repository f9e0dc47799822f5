#pragma once
// The output when there is no sound device: a thread that consumes the mix in real time and
// discards it, so sounds end when they would have ended on a device. It sleeps while the mixer is
// idle.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "classlib/audio/AudioOutput.h"
#include "classlib/audio/Mixer.h"

namespace classlib::audio {

class ClockOutput : public AudioOutput {
public:
    explicit ClockOutput(Mixer& mixer);
    ~ClockOutput() override;
    void Wake() override;

private:
    void Run();

    Mixer& mixer_;
    std::mutex mutex_;
    std::condition_variable wakeup_;
    bool woken_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace classlib::audio
