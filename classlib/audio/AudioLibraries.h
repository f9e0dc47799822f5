#pragma once
// The sound libraries nothing needs until something sounds live in modules of the class library's
// own beside the program, each loaded when it is first needed, on the thread that needs it (never
// the event loop's): libclasslib-device.so (SDL, for the sound device), libclasslib-notes.so
// (FluidSynth) and libclasslib-speech.so (eSpeak NG). Linked into the program they would be loaded
// at every start, with the forty-odd libraries they bring; notes and speech may never be needed.

#include <functional>
#include <memory>
#include <string>

namespace classlib::audio {

// A General MIDI synthesizer with its soundfont loaded. Thread-safe.
class NoteEngine {
public:
    virtual ~NoteEngine() = default;
    virtual void NoteOn(int channel, int note, int velocity) = 0;
    virtual void NoteOff(int channel, int note) = 0;
    virtual void ProgramChange(int channel, int program) = 0;
    virtual void AllNotesOff(int channel) = 0;
    virtual void AllSoundsOff() = 0;
    // Interleaved stereo, written over `out`.
    virtual void Render(float* out, int frames) = 0;
    virtual int ActiveVoices() = 0;
};

// A text-to-speech engine, used from one thread only.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual int SampleRate() const = 0;
    // Synthesizes `text`, handing over mono samples as they come (a call may hand over none);
    // `samples` returns false to stop the synthesis.
    virtual void Say(const std::string& text, const std::function<bool(const short* samples, int count)>& samples) = 0;
};

// An open, running sound device. Closed when destroyed.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
};

// Each loads its module on first use (callable from any thread; others wait for it). Nothing when
// the module cannot be loaded or the library cannot start; `error` then says why.
//
// A General MIDI synthesizer with `soundfont` loaded.
std::unique_ptr<NoteEngine> NewNoteEngine(int sampleRate, const std::string& soundfont);
std::unique_ptr<SpeechEngine> NewSpeechEngine(std::string& error);
// A stereo float device at `sampleRate` asking for `bufferFrames` at a time, whose thread calls
// `render` for every buffer. `driver` picks an SDL audio driver; nothing lets SDL choose.
std::unique_ptr<SoundDevice> OpenSoundDevice(int sampleRate, int bufferFrames, const char* driver,
    std::function<void(float* out, int frames)> render, std::string& error);

} // namespace classlib::audio
