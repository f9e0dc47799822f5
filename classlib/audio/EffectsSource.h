#pragma once
// The sound effects in the mix: each Sound has one voice, which plays its samples from the start
// at the sound's own gain. Starting a voice that is still playing starts it over.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "classlib/audio/MixSource.h"
#include "classlib/audio/SoundDecoder.h"

namespace classlib::audio {

struct EffectVoice {
    explicit EffectVoice(std::shared_ptr<const StereoSamples> s) : samples(std::move(s)) {}
    const std::shared_ptr<const StereoSamples> samples;
    std::atomic<float> gain{1.0f};
    std::atomic<bool> playing{false};
    std::size_t position = 0; // next frame; guarded by the source's lock
};

class EffectsSource : public MixSource {
public:
    void Start(const std::shared_ptr<EffectVoice>& voice);
    void Stop(const EffectVoice* voice);
    void StopAll();

    void MixInto(float* out, int frames) override;
    bool IsActive() const override;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<EffectVoice>> playing_;
};

} // namespace classlib::audio
