#pragma once
// Sound that the program played into SDL's disk audio driver: the raw samples of the device it
// opened (interleaved stereo 32-bit float at 48 kHz), written at the pace of real time from the
// moment the device opened, silence included. Positions are milliseconds from that moment.

#include <string>
#include <vector>

namespace e2e {

class CapturedAudio {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * int(sizeof(float));

    CapturedAudio() = default;
    // Reads a capture file (the whole frames written so far).
    static CapturedAudio FromFile(const std::string& path);
    explicit CapturedAudio(std::vector<float> stereo) : samples_(std::move(stereo)) {}

    double LengthMs() const;
    // The largest magnitude between two positions.
    float PeakBetween(double fromMs, double toMs) const;
    bool SilentBetween(double fromMs, double toMs) const { return PeakBetween(fromMs, toMs) < kSilence; }
    // Where sounds start between two positions: each place where the loudness rises sharply above
    // what was heard just before (a note struck, also over the fading end of the one before).
    std::vector<double> Onsets(double fromMs = 0, double toMs = 1e12) const;

    static constexpr float kSilence = 1e-3f;
    // The samples themselves (interleaved stereo), for measurements of one's own.
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

} // namespace e2e
