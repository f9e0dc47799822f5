#include "classlib/audio/DeviceOutput.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "classlib/audio/ClockOutput.h"
#include "classlib/audio/SdlOutput.h"

namespace classlib::audio {

namespace {

// A machine without a device stays without one: no second attempt, no second message.
std::atomic<bool> defaultDeviceFailed{false};

std::unique_ptr<AudioOutput> DeviceOrClock(Mixer& mixer, const char* driver, bool& failed)
{
    std::string error;
    if (auto device = SdlOutput::Open(mixer, driver, error))
        return device;
    failed = true;
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr, "audio: no sound device (%s); sound stays silent\n", error.c_str());
    return std::make_unique<ClockOutput>(mixer);
}

} // namespace

std::unique_ptr<AudioOutput> OpenDeviceOutput(Mixer& mixer, const char* driver)
{
    bool failed = false;
    return DeviceOrClock(mixer, driver, failed);
}

std::unique_ptr<AudioOutput> OpenDefaultOutput(Mixer& mixer)
{
    if (defaultDeviceFailed)
        return std::make_unique<ClockOutput>(mixer);
    bool failed = false;
    auto output = DeviceOrClock(mixer, nullptr, failed);
    if (failed)
        defaultDeviceFailed = true;
    return output;
}

} // namespace classlib::audio
