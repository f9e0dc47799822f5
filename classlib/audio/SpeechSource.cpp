/*
 * Turns queued text into mono samples at the mixer rate and plays them into the mix. Speak pushes
 * requests stamped with the current generation and starts the worker on first use; Run pops them
 * one at a time and drives the Synthesizer, whose callback resamples each chunk and passes it to
 * Append. MixInto consumes audio_ from readPos_ under the same mutex. Interrupts, StopAll and
 * Shutdown raise generation_, so older requests and chunks are dropped where next checked.
 */
#include "classlib/audio/SpeechSource.h"

#include <samplerate.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "classlib/audio/AudioLibraries.h"

namespace classlib::audio {

// The speech engine (eSpeak NG, from the class library's loadable module), used only on the
// worker thread: its samples are resampled to the mixer rate as they come.
class SpeechSource::Synthesizer {
public:
    // Built on the worker thread, so loading the speech engine never blocks Speak. When the engine
    // fails, resampler_ stays null and Say does nothing.
    explicit Synthesizer(SpeechSource& owner) : owner_(owner)
    {
        std::string error;
        engine_ = NewSpeechEngine(error);
        if (!engine_) {
            std::fprintf(stderr, "speech: eSpeak NG cannot start (%s); speech stays silent\n", error.c_str());
            return;
        }
        int status = 0;
        resampler_ = src_new(SRC_SINC_MEDIUM_QUALITY, 1, &status);
        // Example: 22050 Hz engine output into a 44100 Hz mix gives a ratio of 2.0.
        ratio_ = static_cast<double>(owner_.sampleRate_) / engine_->SampleRate();
    }

    ~Synthesizer()
    {
        if (resampler_)
            src_delete(resampler_);
    }

    void Say(const std::string& text, std::uint64_t generation)
    {
        if (!engine_ || !resampler_)
            return;
        // Each utterance starts from a clean resampler, so the tail of the previous one, flushed
        // or cut off, does not leak into it.
        src_reset(resampler_);
        engine_->Say(text, [this, generation](const short* wav, int count) {
            // Checked on every chunk, so an interrupt ends synthesis within a chunk rather than
            // after the whole text.
            if (owner_.generation_ != generation)
                return false; // interrupted: stop synthesizing
            if (count > 0) {
                input_.resize(static_cast<std::size_t>(count));
                std::transform(wav, wav + count, input_.begin(), [](short s) { return s / 32768.0f; });
                Resample(input_.data(), count, false, generation);
            }
            return true;
        });
        // Flushes the samples the resampler still holds; Append discards them if the utterance was
        // interrupted meanwhile.
        Resample(nullptr, 0, true, generation);
    }

private:
    void Resample(const float* in, long frames, bool last, std::uint64_t generation)
    {
        static const float kNoInput = 0.0f; // the library wants a pointer even when there is no input
        if (!in)
            in = &kNoInput;
        // Room for the converted chunk plus 256 frames of slack: at ratio 2.0, 1000 input frames
        // get 2256 output slots.
        output_.resize(static_cast<std::size_t>(static_cast<double>(frames) * ratio_) + 256);
        SRC_DATA data{};
        data.src_ratio = ratio_;
        data.end_of_input = last ? 1 : 0;
        do {
            data.data_in = in;
            data.input_frames = frames;
            data.data_out = output_.data();
            data.output_frames = static_cast<long>(output_.size());
            if (src_process(resampler_, &data) != 0)
                return;
            owner_.Append(output_.data(), static_cast<std::size_t>(data.output_frames_gen), generation);
            in += data.input_frames_used;
            frames -= data.input_frames_used;
        } while (frames > 0 || (last && data.output_frames_gen > 0));
    }

    SpeechSource& owner_;
    std::unique_ptr<SpeechEngine> engine_;
    SRC_STATE* resampler_ = nullptr;
    double ratio_ = 1.0;
    std::vector<float> input_, output_;
};

SpeechSource::SpeechSource(int sampleRate, std::function<void()> wake)
    : sampleRate_(sampleRate), wake_(std::move(wake))
{
}

SpeechSource::~SpeechSource() { Shutdown(); }

void SpeechSource::Speak(const std::string& text, bool interrupt)
{
    {
        std::lock_guard lock(mutex_);
        if (stop_)
            return;
        if (recorder_)
            recorder_(text);
        // Raising the generation first makes the utterance being synthesized and any chunk in
        // flight stale, before the queue and buffered audio are cleared.
        if (interrupt) {
            ++generation_;
            pending_.clear();
            DropAudio();
        }
        pending_.push_back({text, generation_});
        if (!worker_.joinable() && !StartWorker())
            return;
    }
    work_.notify_one();
}

bool SpeechSource::StartWorker()
{
    try {
        worker_ = std::thread([this] { Run(); });
        return true;
    } catch (const std::system_error&) {
        // No thread (short of memory or of threads): this text is not spoken, as when speech
        // cannot start at all. The next Speak tries again.
        pending_.clear();
        return false;
    }
}

void SpeechSource::Run()
{
    Synthesizer synthesizer(*this);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (stop_)
            return;
        Request request = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        // Synthesis runs without the lock, so Speak, StopAll and MixInto are not held up while the
        // engine works.
        lock.unlock();
        // An interrupt between the pop and here makes the request stale, and it is skipped.
        if (request.generation == generation_)
            synthesizer.Say(request.text, request.generation);
        lock.lock();
        busy_ = false;
        if (pending_.empty())
            synthesized_.notify_all();
    }
}

void SpeechSource::Append(const float* mono, std::size_t count, std::uint64_t generation)
{
    if (count == 0)
        return;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        // Once at least half the buffer has been played, the played part is erased before
        // appending: with readPos_ 600 of 1000, 600 samples go and 400 remain.
        if (readPos_ > 0 && readPos_ * 2 >= audio_.size()) {
            audio_.erase(audio_.begin(), audio_.begin() + static_cast<std::ptrdiff_t>(readPos_));
            readPos_ = 0;
        }
        audio_.insert(audio_.end(), mono, mono + count);
    }
    wake_();
}

void SpeechSource::WaitUntilSynthesized()
{
    std::unique_lock lock(mutex_);
    synthesized_.wait(lock, [this] { return stop_ || (pending_.empty() && !busy_); });
}

void SpeechSource::SetRecorder(Recorder recorder)
{
    std::lock_guard lock(mutex_);
    recorder_ = std::move(recorder);
}

void SpeechSource::StopAll()
{
    std::lock_guard lock(mutex_);
    ++generation_;
    pending_.clear();
    DropAudio();
}

void SpeechSource::DropAudio()
{
    audio_.clear();
    readPos_ = 0;
}

void SpeechSource::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Raising the generation makes the synthesizer's callback return false, ending an
        // utterance in progress so the join does not wait for the whole text.
        ++generation_;
    }
    work_.notify_all();
    synthesized_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SpeechSource::MixInto(float* out, int frames)
{
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), audio_.size() - readPos_);
    const float* in = audio_.data() + readPos_;
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] += in[i];
        out[2 * i + 1] += in[i];
    }
    readPos_ += n;
    if (readPos_ == audio_.size())
        DropAudio();
}

bool SpeechSource::IsActive() const
{
    std::lock_guard lock(mutex_);
    // Active while unread samples remain; queued text not yet synthesized does not count.
    return readPos_ < audio_.size();
}

} // namespace classlib::audio
