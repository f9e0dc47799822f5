#include "classlib/audio/SdlOutput.h"

#include <dlfcn.h>

#include "classlib/audio/AudioFormat.h"

namespace classlib::audio {

namespace {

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

SdlOutput::SdlOutput(Mixer& mixer, std::function<void()> silent) : mixer_(mixer), silent_(std::move(silent)) {}

std::unique_ptr<SdlOutput> SdlOutput::Open(Mixer& mixer, const char* driver, std::string& error,
    std::function<void()> silent)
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

    std::unique_ptr<SdlOutput> out(new SdlOutput(mixer, std::move(silent)));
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
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlOutput::~SdlOutput()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for SDL's thread to end
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlOutput::Callback(void* userdata, Uint8* stream, int bytes)
{
    auto* self = static_cast<SdlOutput*>(userdata);
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
    if (!self->mixer_.IsIdle()) {
        self->silentFrames_ = 0;
        return;
    }
    const long limit = static_cast<long>(kSilentSeconds) * self->mixer_.SampleRate();
    if (self->silentFrames_ < limit && (self->silentFrames_ += frames) >= limit && self->silent_)
        self->silent_();
}

} // namespace classlib::audio
