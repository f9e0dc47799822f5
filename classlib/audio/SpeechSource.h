#pragma once
// Speech in the mix. Speak queues the text and returns; a worker thread synthesizes it with the
// eSpeak NG library, resamples it to the mixer rate as it comes and hands it to the mixer, so the
// first words play while the rest is still being made. Interrupting drops what is queued and what
// is playing. Without eSpeak's data speech is silent.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classlib/audio/MixSource.h"

namespace classlib::audio {

class SpeechSource : public MixSource {
public:
    // `wake` is called (from any thread) whenever speech has been added to the mix.
    SpeechSource(int sampleRate, std::function<void()> wake);
    ~SpeechSource() override;

    void Speak(const std::string& text, bool interrupt);
    // Blocks until every queued text has been synthesized (for rendering on a test's clock).
    void WaitUntilSynthesized();
    // Called with every text given to Speak, as it is given (for tests to read what was said).
    using Recorder = std::function<void(const std::string&)>;
    void SetRecorder(Recorder recorder);
    void StopAll();
    // Stops the worker for good (at exit).
    void Shutdown();

    void MixInto(float* out, int frames) override;
    bool IsActive() const override;

private:
    struct Request {
        std::string text;
        std::uint64_t generation;
    };
    class Synthesizer;

    bool StartWorker(); // with mutex_ held; false when no thread could be started
    void Run();
    // Adds mono samples at the mixer rate, unless their utterance has been interrupted.
    void Append(const float* mono, std::size_t count, std::uint64_t generation);
    void DropAudio(); // with mutex_ held

    const int sampleRate_;
    const std::function<void()> wake_;

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable synthesized_;
    std::deque<Request> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<std::uint64_t> generation_{0}; // raised by every interrupt
    Recorder recorder_;
    std::vector<float> audio_; // mono, at the mixer rate
    std::size_t readPos_ = 0;
    std::thread worker_; // started by the first Speak
};

} // namespace classlib::audio
