#include "e2e/CapturedAudio.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace e2e {

namespace {

constexpr int kBlockFrames = CapturedAudio::kRate / 200; // 5 ms
constexpr double kBlockMs = 5.0;

long FrameAt(double ms) { return long(std::llround(ms * CapturedAudio::kRate / 1000.0)); }

} // namespace

CapturedAudio CapturedAudio::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff bytes = std::max<std::streamoff>(0, in.tellg());
    const std::size_t frames = std::size_t(bytes / kBytesPerFrame); // a frame being written is left out
    std::vector<float> samples(frames * kChannels);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
    return CapturedAudio(std::move(samples));
}

double CapturedAudio::LengthMs() const { return double(samples_.size() / kChannels) * 1000.0 / kRate; }

float CapturedAudio::PeakBetween(double fromMs, double toMs) const
{
    const long frames = long(samples_.size() / kChannels);
    const long from = std::clamp(FrameAt(fromMs), 0L, frames), to = std::clamp(FrameAt(toMs), 0L, frames);
    float peak = 0;
    for (long i = from * kChannels; i < to * kChannels; ++i)
        peak = std::max(peak, std::fabs(samples_[std::size_t(i)]));
    return peak;
}

std::vector<double> CapturedAudio::Onsets(double fromMs, double toMs) const
{
    // Loudness: the peak of both channels in 10 ms windows, one every 5 ms (a window holds a
    // whole period of the lowest note).
    const long frames = long(samples_.size() / kChannels);
    std::vector<float> level;
    for (long start = 0; start + 2 * kBlockFrames <= frames; start += kBlockFrames) {
        float peak = 0;
        for (long i = start * kChannels; i < (start + 2 * kBlockFrames) * kChannels; ++i)
            peak = std::max(peak, std::fabs(samples_[std::size_t(i)]));
        level.push_back(peak);
    }
    // An onset: a window clearly audible and at least 1.8 times as loud as the quietest of the
    // 20 ms that end where it begins; an attack counts once, and onsets lie at least 60 ms apart.
    constexpr float kAudible = 0.02f;
    constexpr int kRefractory = 12;
    std::vector<double> onsets;
    long last = -kRefractory;
    for (long k = 5; k < long(level.size()); ++k) {
        float before = level[std::size_t(k - 2)];
        for (long j = k - 5; j < k - 2; ++j)
            before = std::min(before, level[std::size_t(j)]);
        const float now = level[std::size_t(k)];
        if (now < kAudible || now < 1.8f * before + 0.005f || k - last < kRefractory)
            continue;
        last = k;
        const double ms = double(k) * kBlockMs;
        if (ms >= fromMs && ms < toMs)
            onsets.push_back(ms);
    }
    return onsets;
}

} // namespace e2e
