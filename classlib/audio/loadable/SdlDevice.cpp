#include "classlib/audio/loadable/SdlDevice.h"

#include <dlfcn.h>

#include "classlib/audio/loadable/Entries.h"

namespace classlib::audio {

namespace {

constexpr int kChannels = 2;

// ALSA's library writes its own errors to stderr (several lines when there is no sound card).
// SDL loads it at run time; give the same library a handler that keeps quiet, as the failure is
// reported in one line of the class library's own.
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

std::unique_ptr<SoundDevice> SdlDevice::Open(int sampleRate, int bufferFrames, const char* driver,
    std::function<void(float*, int)> render, std::string& error)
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

    std::unique_ptr<SdlDevice> out(new SdlDevice(std::move(render)));
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlDevice::Callback;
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

SdlDevice::~SdlDevice()
{
    SDL_CloseAudioDevice(device_); // waits for SDL's thread to end
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlDevice::Callback(void* self, Uint8* stream, int bytes)
{
    static_cast<SdlDevice*>(self)->render_(reinterpret_cast<float*>(stream),
        bytes / static_cast<int>(sizeof(float) * kChannels));
}

} // namespace classlib::audio

CLASSLIB_MODULE_ENTRY classlib::audio::SoundDevice* ClasslibOpenSoundDevice(int sampleRate, int bufferFrames,
    const char* driver, std::function<void(float*, int)>* render, std::string* error)
{
    return classlib::audio::SdlDevice::Open(sampleRate, bufferFrames, driver, std::move(*render), *error).release();
}
