#include "classlib/testing/OfflineAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "classlib/audio/AudioEngine.h"
#include "classlib/audio/AudioFormat.h"

namespace classlib::audio {

namespace {

// The mix only moves when the test renders, so there is nothing to wake.
class StillOutput : public AudioOutput {
public:
    void Wake() override {}
};

std::atomic<OfflineAudio*> current{nullptr};

} // namespace

OfflineAudio::OfflineAudio() : previous_(current)
{
    Install();
}

OfflineAudio::~OfflineAudio()
{
    auto& engine = AudioEngine::Instance();
    engine.StopAll();
    if (previous_) {
        previous_->Install();
    } else {
        current = nullptr;
        engine.Speech().SetRecorder(nullptr);
        engine.InstallOutput(nullptr); // the next sound opens the real output again
    }
}

void OfflineAudio::Install()
{
    auto& engine = AudioEngine::Instance();
    engine.InstallOutput(std::make_unique<StillOutput>());
    engine.StopAll();
    engine.Speech().SetRecorder([this](const std::string& text) {
        std::lock_guard lock(spokenMutex_);
        spoken_.push_back(text);
    });
    current = this;
}

OfflineAudio* OfflineAudio::Current() { return current; }

int OfflineAudio::SampleRate() { return kMixRate; }

std::vector<float> OfflineAudio::Render(int frames)
{
    auto& engine = AudioEngine::Instance();
    // Speech is made, and the soundfont loaded, on other threads; on a test's clock they are
    // always ready in time.
    engine.Speech().WaitUntilSynthesized();
    engine.Notes().WaitUntilLoaded();
    std::vector<float> out(static_cast<std::size_t>(frames) * kChannels);
    for (int done = 0; done < frames; done += kDeviceBufferFrames)
        engine.GetMixer().Render(out.data() + static_cast<std::size_t>(done) * kChannels,
            std::min(kDeviceBufferFrames, frames - done));
    captured_.insert(captured_.end(), out.begin(), out.end());
    return out;
}

std::vector<float> OfflineAudio::RenderSeconds(double seconds)
{
    return Render(static_cast<int>(std::lround(seconds * kMixRate)));
}

void OfflineAudio::Advance(int frames) { Render(frames); }

std::vector<std::string> OfflineAudio::SpokenTexts() const
{
    std::lock_guard lock(spokenMutex_);
    return spoken_;
}

} // namespace classlib::audio
