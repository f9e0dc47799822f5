/*
 * Opens the sound device with a callback that renders the mixer into it, and counts consecutive
 * frames of idle mix so the owner is told once per silent stretch.
 */
#include "classlib/audio/SdlOutput.h"

#include "classlib/audio/AudioFormat.h"

namespace classlib::audio {

SdlOutput::SdlOutput(Mixer& mixer, std::function<void()> silent) : mixer_(mixer), silent_(std::move(silent)) {}

std::unique_ptr<SdlOutput> SdlOutput::Open(Mixer& mixer, const char* driver, std::string& error,
    std::function<void()> silent)
{
    std::unique_ptr<SdlOutput> out(new SdlOutput(mixer, std::move(silent)));
    SdlOutput* self = out.get();
    // The callback captures a raw pointer to the object; device_ is its last member, so it is
    // closed before the rest of the object goes.
    out->device_ = OpenSoundDevice(mixer.SampleRate(), kDeviceBufferFrames, driver,
        [self](float* samples, int frames) { self->Render(samples, frames); }, error);
    if (!out->device_)
        return nullptr;
    return out;
}

void SdlOutput::Render(float* out, int frames)
{
    mixer_.Render(out, frames);
    if (!mixer_.IsIdle()) {
        silentFrames_ = 0;
        return;
    }
    const long limit = static_cast<long>(kSilentSeconds) * mixer_.SampleRate();
    // Only the render that carries the count across the limit calls silent_: at 48000 Hz the limit
    // is 144000 frames, and later idle renders leave the count there until sound resets it.
    if (silentFrames_ < limit && (silentFrames_ += frames) >= limit && silent_)
        silent_();
}

} // namespace classlib::audio
