#include "classlib/audio/DeviceOutput.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <semaphore>
#include <string>
#include <thread>

#include "classlib/audio/ClockOutput.h"
#include "classlib/audio/SdlOutput.h"
#include "classlib/core/StartUp.h"

namespace classlib::audio {

namespace {

// A machine without a device stays without one: no second attempt, no second message.
std::atomic<bool> defaultDeviceFailed{false};

class DeviceOutput : public AudioOutput {
public:
    DeviceOutput(Mixer& mixer, const char* driver, std::atomic<bool>* noDevice)
        : mixer_(mixer), driver_(driver ? driver : ""), noDevice_(noDevice), thread_([this] { Run(); })
    {
    }

    ~DeviceOutput() override
    {
        stop_ = true;
        signal_.release();
        thread_.join();
    }

    // Never waits: the thread does the work. Called from any thread.
    void Wake() override
    {
        woken_ = true;
        signal_.release();
    }

private:
    void Run()
    {
        std::unique_ptr<SdlOutput> device;
        std::unique_ptr<ClockOutput> clock;
        bool failed = noDevice_ && *noDevice_;
        for (;;) {
            signal_.acquire();
            if (stop_)
                return;
            if (woken_.exchange(false)) {
                if (!device && !failed) {
                    // A sound at start-up (the program's start sound) waits for the first window:
                    // opening the device alongside would slow the window down more than the sound.
                    WaitUntilStartedUp(std::chrono::seconds(1));
                    device = OpenDevice(failed);
                }
                if (failed) {
                    if (!clock)
                        clock = std::make_unique<ClockOutput>(mixer_);
                    clock->Wake();
                }
            }
            // Closed only while nothing has been started since the device fell silent.
            if (silent_.exchange(false) && device && !woken_ && mixer_.IsIdle())
                device.reset();
        }
    }

    std::unique_ptr<SdlOutput> OpenDevice(bool& failed)
    {
        std::string error;
        auto device = SdlOutput::Open(mixer_, driver_.empty() ? nullptr : driver_.c_str(), error, [this] {
            silent_ = true;
            signal_.release();
        });
        if (device)
            return device;
        failed = true;
        if (noDevice_)
            *noDevice_ = true;
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            std::fprintf(stderr, "audio: no sound device (%s); sound stays silent\n", error.c_str());
        return nullptr;
    }

    Mixer& mixer_;
    const std::string driver_;
    std::atomic<bool>* const noDevice_;
    std::counting_semaphore<> signal_{0};
    std::atomic<bool> woken_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

std::unique_ptr<AudioOutput> OpenDeviceOutput(Mixer& mixer, const char* driver)
{
    return std::make_unique<DeviceOutput>(mixer, driver, nullptr);
}

std::unique_ptr<AudioOutput> OpenDefaultOutput(Mixer& mixer)
{
    // Once the device could not be opened, an output only keeps the time.
    if (defaultDeviceFailed)
        return std::make_unique<ClockOutput>(mixer);
    return std::make_unique<DeviceOutput>(mixer, nullptr, &defaultDeviceFailed);
}

} // namespace classlib::audio
