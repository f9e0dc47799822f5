#pragma once
// The test output: while an OfflineAudio lives, nothing plays on a device and time stands still
// until the test renders. Each Render or Advance mixes the next frames of the program's sound
// into a buffer, so a test can listen to exactly what the program would have played.
//
// Samples are float, interleaved stereo (left, right), at SampleRate() frames per second.
// Installing and removing it cuts every sound, note and utterance, so each test starts in silence.
// One made while another lives takes over until it goes, then hands the clock back.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace classlib::audio {

class OfflineAudio {
public:
    OfflineAudio();
    ~OfflineAudio();
    OfflineAudio(const OfflineAudio&) = delete;
    OfflineAudio& operator=(const OfflineAudio&) = delete;

    // The one that is installed, if any (for the event loop to advance the clock as it yields).
    static OfflineAudio* Current();

    static int SampleRate();
    static constexpr int kChannels = 2;

    // Mixes the next `frames` frames, keeps them in Captured() and returns them.
    std::vector<float> Render(int frames);
    std::vector<float> RenderSeconds(double seconds);
    // As Render, for callers that only move the clock on.
    void Advance(int frames);

    // Every frame rendered since this output was installed.
    const std::vector<float>& Captured() const { return captured_; }
    std::size_t FramesRendered() const { return captured_.size() / kChannels; }
    // The texts given to Speak while this output was installed, in order (also those cut short or
    // never heard because another interrupted them).
    std::vector<std::string> SpokenTexts() const;

private:
    void Install();

    OfflineAudio* previous_;
    std::vector<float> captured_;
    mutable std::mutex spokenMutex_;
    std::vector<std::string> spoken_;
};

} // namespace classlib::audio
