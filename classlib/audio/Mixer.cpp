/*
 * Render clears the buffer, adds each active source in the order it was added, then passes the sum
 * through the limiter. The limiter's gain drops at once on a loud frame and climbs back by a fixed
 * step each frame.
 */
#include "classlib/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace classlib::audio {

PeakLimiter::PeakLimiter(int sampleRate, float releaseSeconds)
    : release_(1.0f / (releaseSeconds * static_cast<float>(sampleRate)))
{
}

void PeakLimiter::Process(float* s, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float& l = s[2 * i];
        float& r = s[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        gain_ = std::min(1.0f, gain_ + release_);
        // A peak of 1.96 at full gain sets the gain to 0.5, which brings that frame to the
        // ceiling.
        if (peak * gain_ > kCeiling)
            gain_ = kCeiling / peak;
        l *= gain_;
        r *= gain_;
    }
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate), limiter_(sampleRate) {}

void Mixer::AddSource(MixSource* source) { sources_.push_back(source); }

void Mixer::Render(float* out, int frames)
{
    std::fill(out, out + 2 * static_cast<long>(frames), 0.0f);
    for (MixSource* s : sources_)
        if (s->IsActive())
            s->MixInto(out, frames);
    limiter_.Process(out, frames);
}

bool Mixer::IsIdle() const
{
    return std::none_of(sources_.begin(), sources_.end(), [](const MixSource* s) { return s->IsActive(); });
}

} // namespace classlib::audio
