#pragma once
// A sound device through SDL's audio subsystem alone. Closing it also leaves the subsystem, which
// keeps threads of its own (device watching) while it is in use.

#include <SDL2/SDL.h>

#include "classlib/audio/AudioLibraries.h"

namespace classlib::audio {

class SdlDevice : public SoundDevice {
public:
    static std::unique_ptr<SoundDevice> Open(int sampleRate, int bufferFrames, const char* driver,
        std::function<void(float*, int)> render, std::string& error);
    ~SdlDevice() override;

private:
    explicit SdlDevice(std::function<void(float*, int)> render) : render_(std::move(render)) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    const std::function<void(float*, int)> render_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace classlib::audio
