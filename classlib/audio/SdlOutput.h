#pragma once
// The sound device, through SDL's audio subsystem alone. The device callback renders the mix; when
// the mixer has been idle for a few buffers a helper thread pauses the device, and Wake resumes it,
// so an idle program wakes no thread at all.

#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>

#include <SDL2/SDL.h>

#include "classlib/audio/AudioOutput.h"
#include "classlib/audio/Mixer.h"

namespace classlib::audio {

class SdlOutput : public AudioOutput {
public:
    // Nothing when SDL cannot open a device; `error` then says why. `driver` picks an SDL audio
    // driver by name; nothing lets SDL choose.
    static std::unique_ptr<SdlOutput> Open(Mixer& mixer, const char* driver, std::string& error);
    ~SdlOutput() override;
    void Wake() override;

private:
    explicit SdlOutput(Mixer& mixer);
    static void Callback(void* self, Uint8* stream, int bytes);
    void PauseWhenIdle();

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    int idleCallbacks_ = 0; // touched by the callback thread only

    // The callback runs under SDL's device lock, which pausing takes too: it only signals, never
    // locks mutex_.
    std::counting_semaphore<> idleSignal_{0};
    std::mutex mutex_; // guards paused_ and the pause decision
    bool paused_ = true;
    std::atomic<bool> stop_{false};
    std::thread pauser_;
};

} // namespace classlib::audio
