#include "classlib/audio/SpeechSource.h"

#include <espeak-ng/espeak_ng.h>
#include <samplerate.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace classlib::audio {

// The eSpeak NG engine, used only on the worker thread (the library is not thread-safe).
class SpeechSource::Synthesizer {
public:
    explicit Synthesizer(SpeechSource& owner) : owner_(owner)
    {
        active_ = this;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status == ENS_OK)
            status = espeak_ng_SetVoiceByName("en-us");
        if (status != ENS_OK) {
            char message[256];
            espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
            std::fprintf(stderr, "speech: eSpeak NG cannot start (%s); speech stays silent\n", message);
            return;
        }
        espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak_SetSynthCallback(&Synthesizer::OnSamples);
        int error = 0;
        resampler_ = src_new(SRC_SINC_MEDIUM_QUALITY, 1, &error);
        ratio_ = static_cast<double>(owner_.sampleRate_) / espeak_ng_GetSampleRate();
        ready_ = resampler_ != nullptr;
    }

    ~Synthesizer()
    {
        if (ready_)
            espeak_ng_Terminate();
        if (resampler_)
            src_delete(resampler_);
        active_ = nullptr;
    }

    void Say(const std::string& text, std::uint64_t generation)
    {
        if (!ready_)
            return;
        generation_ = generation;
        src_reset(resampler_);
        espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE,
            nullptr, nullptr);
        Resample(nullptr, 0, true);
    }

private:
    static constexpr int kWordsPerMinute = 160; // a little slower than eSpeak's usual, for children

    static int OnSamples(short* wav, int count, espeak_EVENT*)
    {
        Synthesizer* self = active_;
        if (self->owner_.generation_ != self->generation_)
            return 1; // interrupted: stop synthesizing
        if (wav && count > 0) {
            self->input_.resize(static_cast<std::size_t>(count));
            std::transform(wav, wav + count, self->input_.begin(), [](short s) { return s / 32768.0f; });
            self->Resample(self->input_.data(), count, false);
        }
        return 0;
    }

    void Resample(const float* in, long frames, bool last)
    {
        static const float kNoInput = 0.0f; // the library wants a pointer even when there is no input
        if (!in)
            in = &kNoInput;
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
            owner_.Append(output_.data(), static_cast<std::size_t>(data.output_frames_gen), generation_);
            in += data.input_frames_used;
            frames -= data.input_frames_used;
        } while (frames > 0 || (last && data.output_frames_gen > 0));
    }

    static inline Synthesizer* active_ = nullptr;
    SpeechSource& owner_;
    bool ready_ = false;
    SRC_STATE* resampler_ = nullptr;
    double ratio_ = 1.0;
    std::uint64_t generation_ = 0;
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
        lock.unlock();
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
    return readPos_ < audio_.size();
}

} // namespace classlib::audio
