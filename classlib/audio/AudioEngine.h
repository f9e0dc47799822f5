#pragma once
// The program's one mixer with its three sources (sound effects, notes, speech) and the output it
// plays through. The output is opened on first use: the sound device when there is one, otherwise
// a clock that consumes the mix silently in real time. A test installs its own output instead.

#include <memory>
#include <mutex>

#include "classlib/audio/AudioOutput.h"
#include "classlib/audio/EffectsSource.h"
#include "classlib/audio/Mixer.h"
#include "classlib/audio/NoteSynth.h"
#include "classlib/audio/SpeechSource.h"

namespace classlib::audio {

class AudioEngine {
public:
    static AudioEngine& Instance();

    Mixer& GetMixer() { return mixer_; }
    EffectsSource& Effects() { return effects_; }
    NoteSynth& Notes() { return notes_; }
    SpeechSource& Speech() { return speech_; }

    // A source has been given something to play: opens the default output if there is none yet
    // and wakes it. Callable from any thread.
    void Wake();

    // Replaces the output (the old one is stopped first). Nothing: the next Wake opens the default.
    void InstallOutput(std::unique_ptr<AudioOutput> output);
    // Cuts every sound, note and utterance.
    void StopAll();

private:
    AudioEngine();
    void Shutdown();

    Mixer mixer_;
    EffectsSource effects_;
    NoteSynth notes_;
    SpeechSource speech_;

    std::mutex outputMutex_;
    std::unique_ptr<AudioOutput> output_;
    bool shutDown_ = false;
};

} // namespace classlib::audio
