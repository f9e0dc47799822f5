#pragma once
// An open sound device (through SDL, in the class library's loadable module): while it is open the
// device's thread renders the mix into it, and SDL keeps that thread awake whether anything sounds
// or not. It tells its owner once the mix has stayed silent for a while, so that the owner can
// close it.

#include <functional>
#include <memory>
#include <string>

#include "classlib/audio/AudioLibraries.h"
#include "classlib/audio/Mixer.h"

namespace classlib::audio {

class SdlOutput {
public:
    // How long the mix stays silent before `silent` is called.
    static constexpr int kSilentSeconds = 3;

    // Opens the device and starts it. Nothing when none can be opened; `error` then says why.
    // `driver` picks an SDL audio driver by name; nothing lets SDL choose. `silent` is called on
    // the device's thread, once for each stretch of kSilentSeconds of silence, and must not block.
    static std::unique_ptr<SdlOutput> Open(Mixer& mixer, const char* driver, std::string& error,
        std::function<void()> silent = {});
    ~SdlOutput() = default; // closes the device
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

private:
    SdlOutput(Mixer& mixer, std::function<void()> silent);
    void Render(float* out, int frames);

    Mixer& mixer_;
    const std::function<void()> silent_;
    long silentFrames_ = 0; // touched by the device's thread only
    std::unique_ptr<SoundDevice> device_; // last: closed first
};

} // namespace classlib::audio
