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
    // Loudness (RMS of both channels) in 5 ms blocks.
    const long frames = long(samples_.size() / kChannels);
    std::vector<double> level;
    for (long start = 0; start + kBlockFrames <= frames; start += kBlockFrames) {
        double sum = 0;
        for (long i = start * kChannels; i < (start + kBlockFrames) * kChannels; ++i)
            sum += double(samples_[std::size_t(i)]) * samples_[std::size_t(i)];
        level.push_back(std::sqrt(sum / (kBlockFrames * kChannels)));
    }
    // An onset: a block at least twice as loud as the quietest of the 20 ms before it and clearly
    // audible; attacks spread over a few blocks count once, and onsets lie at least 60 ms apart.
    constexpr double kAudible = 0.01;
    constexpr int kLookBack = 4, kRefractory = 12;
    std::vector<double> onsets;
    long last = -kRefractory;
    for (long k = kLookBack; k < long(level.size()); ++k) {
        double before = level[std::size_t(k - 1)];
        for (int j = 2; j <= kLookBack; ++j)
            before = std::min(before, level[std::size_t(k - j)]);
        if (level[std::size_t(k)] < kAudible || level[std::size_t(k)] < 2.0 * before + 0.002 || k - last < kRefractory)
            continue;
        last = k;
        const double ms = double(k) * kBlockMs;
        if (ms >= fromMs && ms < toMs)
            onsets.push_back(ms);
    }
    return onsets;
}

} // namespace e2e
