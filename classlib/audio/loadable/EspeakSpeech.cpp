/*
 * Starts eSpeak NG with synchronous output and a US English voice, and passes each chunk it
 * synthesizes to the function the caller gives Say. Start records the new engine in a file-wide
 * pointer that the static OnSamples callback reads. Say sets samples_ only while one synthesis
 * runs, and the destructor terminates the library and clears the pointer.
 */
#include "classlib/audio/loadable/EspeakSpeech.h"

#include <espeak-ng/espeak_ng.h>

#include "classlib/audio/loadable/Entries.h"

namespace classlib::audio {

namespace {

constexpr int kWordsPerMinute = 160; // a little slower than eSpeak's usual, for children

// OnSamples reaches the engine only through this pointer, because eSpeak calls it with samples and
// events alone.
EspeakSpeech* active = nullptr;

} // namespace

std::unique_ptr<SpeechEngine> EspeakSpeech::Start(std::string& error)
{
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
        error = message;
        return nullptr;
    }
    espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetSynthCallback(&OnSamples);
    auto engine = std::unique_ptr<EspeakSpeech>(new EspeakSpeech(espeak_ng_GetSampleRate()));
    active = engine.get();
    return engine;
}

EspeakSpeech::~EspeakSpeech()
{
    espeak_ng_Terminate();
    active = nullptr;
}

void EspeakSpeech::Say(const std::string& text, const std::function<bool(const short*, int)>& samples)
{
    samples_ = &samples;
    // In synchronous mode this returns only after OnSamples has had every sample, so samples_ can
    // be cleared right after. The size counts the terminating nul.
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE,
        nullptr, nullptr);
    samples_ = nullptr;
}

int EspeakSpeech::OnSamples(short* wav, int count, espeak_EVENT*)
{
    if (!active || !active->samples_)
        return 1;
    // 0 goes on, 1 stops the synthesis.
    return (*active->samples_)(wav, wav ? count : 0) ? 0 : 1;
}

} // namespace classlib::audio

CLASSLIB_MODULE_ENTRY classlib::audio::SpeechEngine* ClasslibNewSpeechEngine(std::string* error)
{
    // The caller takes ownership of the raw pointer. It is null when Start failed, and *error then
    // says why.
    return classlib::audio::EspeakSpeech::Start(*error).release();
}
