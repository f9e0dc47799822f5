/*
 * Keeps the playing voices in a list under one lock, shared by the program's thread and the
 * output's. Start rewinds a voice and lists it once. Stop and StopAll clear its flag and unlist
 * it. MixInto adds each voice's next frames and drops the voices that reach their end.
 */
#include "classlib/audio/EffectsSource.h"

#include <algorithm>

namespace classlib::audio {

void EffectsSource::Start(const std::shared_ptr<EffectVoice>& voice)
{
    std::lock_guard lock(mutex_);
    voice->position = 0;
    // An empty sound is rewound but never listed, so it ends at once.
    if (voice->samples->empty()) {
        voice->playing = false;
        return;
    }
    voice->playing = true;
    // Restarting a voice that is still listed only rewinds it, so it is never mixed twice.
    if (std::find(playing_.begin(), playing_.end(), voice) == playing_.end())
        playing_.push_back(voice);
}

void EffectsSource::Stop(const EffectVoice* voice)
{
    std::lock_guard lock(mutex_);
    std::erase_if(playing_, [voice](const auto& v) {
        if (v.get() != voice)
            return false;
        v->playing = false;
        return true;
    });
}

void EffectsSource::StopAll()
{
    std::lock_guard lock(mutex_);
    for (const auto& v : playing_)
        v->playing = false;
    playing_.clear();
}

void EffectsSource::MixInto(float* out, int frames)
{
    std::lock_guard lock(mutex_);
    for (const auto& v : playing_) {
        const StereoSamples& s = *v->samples;
        const std::size_t total = s.size() / 2;
        // With 1000 frames at position 900, a 480-frame request mixes only the last 100 frames and
        // ends the voice.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), total - v->position);
        const float g = v->gain.load(std::memory_order_relaxed);
        const float* in = s.data() + 2 * v->position;
        for (std::size_t i = 0; i < 2 * n; ++i)
            out[i] += g * in[i];
        v->position += n;
        if (v->position >= total)
            v->playing = false;
    }
    // Finished voices are dropped after the loop, not while iterating over the list.
    std::erase_if(playing_, [](const auto& v) { return !v->playing; });
}

bool EffectsSource::IsActive() const
{
    std::lock_guard lock(mutex_);
    return !playing_.empty();
}

} // namespace classlib::audio
