#include "classlib/audio/SdlOutput.h"

#include <dlfcn.h>

#include "classlib/audio/AudioFormat.h"

namespace classlib::audio {

namespace {

constexpr int kIdleCallbacksBeforePause = 3; // lets the device play out what it was last given

// ALSA's library writes its own errors to stderr (several lines when there is no sound card).
// SDL loads it at run time; give the same library a handler that keeps quiet, as the failure is
// reported in one line of our own.
void QuietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors()
{
    static const bool done = [] {
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&QuietAlsaHandler);
        }
        return true;
    }();
    (void)done;
}

} // namespace

SdlOutput::SdlOutput(Mixer& mixer) : mixer_(mixer) {}

std::unique_ptr<SdlOutput> SdlOutput::Open(Mixer& mixer, const char* driver, std::string& error)
{
    SilenceAlsaErrors();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (driver)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        error = SDL_GetError();
        return nullptr;
    }

    std::unique_ptr<SdlOutput> out(new SdlOutput(mixer));
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &SdlOutput::Callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device takes.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->pauser_ = std::thread([o = out.get()] { o->PauseWhenIdle(); });
    return out;
}

SdlOutput::~SdlOutput()
{
    stop_ = true;
    idleSignal_.release();
    if (pauser_.joinable())
        pauser_.join();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlOutput::Wake()
{
    std::lock_guard lock(mutex_);
    if (paused_) {
        paused_ = false;
        SDL_PauseAudioDevice(device_, 0);
    }
}

void SdlOutput::Callback(void* userdata, Uint8* stream, int bytes)
{
    auto* self = static_cast<SdlOutput*>(userdata);
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
    if (!self->mixer_.IsIdle()) {
        self->idleCallbacks_ = 0;
        return;
    }
    if (++self->idleCallbacks_ == kIdleCallbacksBeforePause)
        self->idleSignal_.release();
}

void SdlOutput::PauseWhenIdle()
{
    for (;;) {
        idleSignal_.acquire();
        if (stop_)
            return;
        std::lock_guard lock(mutex_);
        // Decided under the same lock as Wake, so a sound started meanwhile is never left paused.
        if (!paused_ && mixer_.IsIdle()) {
            paused_ = true;
            SDL_PauseAudioDevice(device_, 1);
        }
    }
}

} // namespace classlib::audio
