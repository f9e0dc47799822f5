#pragma once
// Sums its sources into one stereo stream and keeps it below full scale with a peak limiter.
// Pure: no device, no clock, no widgets.

#include <vector>

#include "classlib/audio/MixSource.h"

namespace classlib::audio {

// Gain that drops at once to keep each frame at or below the ceiling and recovers smoothly, so a
// loud moment is turned down instead of clipped.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.98f;
    explicit PeakLimiter(int sampleRate, float releaseSeconds = 0.15f);
    void Process(float* interleavedStereo, int frames);
    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    float release_; // per-frame step of the gain back towards 1
};

class Mixer {
public:
    explicit Mixer(int sampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Sources are added once, before rendering starts; the mixer does not own them.
    void AddSource(MixSource* source);

    // Writes `frames` interleaved stereo frames. Only one thread renders at a time.
    void Render(float* out, int frames);
    bool IsIdle() const;
    int SampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
    std::vector<MixSource*> sources_;
    PeakLimiter limiter_;
};

} // namespace classlib::audio
