#pragma once
// An open sound device, through SDL's audio subsystem alone: while it is open SDL's thread renders
// the mix into it, paused or not. It tells its owner once the mix has stayed silent for a while,
// so that the owner can close it. Closing also leaves SDL's audio subsystem, which keeps threads
// of its own (device watching) while it is in use.

#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "classlib/audio/Mixer.h"

namespace classlib::audio {

class SdlOutput {
public:
    // How long the mix stays silent before `silent` is called.
    static constexpr int kSilentSeconds = 3;

    // Opens the device and starts it. Nothing when SDL cannot open one; `error` then says why.
    // `driver` picks an SDL audio driver by name; nothing lets SDL choose. `silent` is called on
    // SDL's thread, once for each stretch of kSilentSeconds of silence, and must not block.
    static std::unique_ptr<SdlOutput> Open(Mixer& mixer, const char* driver, std::string& error,
        std::function<void()> silent = {});
    ~SdlOutput(); // closes the device
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

private:
    SdlOutput(Mixer& mixer, std::function<void()> silent);
    static void Callback(void* self, Uint8* stream, int bytes);

    Mixer& mixer_;
    const std::function<void()> silent_;
    SDL_AudioDeviceID device_ = 0;
    long silentFrames_ = 0; // touched by SDL's thread only
};

} // namespace classlib::audio
