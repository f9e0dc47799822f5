#pragma once
// Speech through eSpeak NG, which keeps one engine per process: one EspeakSpeech at a time.

#include <espeak-ng/speak_lib.h>

#include "classlib/audio/AudioLibraries.h"

namespace classlib::audio {

class EspeakSpeech : public SpeechEngine {
public:
    // Nothing when eSpeak NG cannot start (its data missing); `error` then says why.
    static std::unique_ptr<SpeechEngine> Start(std::string& error);
    ~EspeakSpeech() override;

    int SampleRate() const override { return sampleRate_; }
    void Say(const std::string& text, const std::function<bool(const short*, int)>& samples) override;

private:
    explicit EspeakSpeech(int sampleRate) : sampleRate_(sampleRate) {}
    static int OnSamples(short* wav, int count, espeak_EVENT* events);

    const int sampleRate_;
    const std::function<bool(const short*, int)>* samples_ = nullptr; // while Say runs
};

} // namespace classlib::audio
