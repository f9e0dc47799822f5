#pragma once
// The notes in the mix: one General MIDI synthesizer (FluidSynth, from the class library's
// loadable module) with the soundfont. The synthesizer and its soundfont are loaded when notes are
// first wanted, on a thread of its own at a lower priority, so the caller never waits for them,
// nor for a core: notes asked for meanwhile are kept and played,
// in order, as soon as it is loaded. Each note player gets a MIDI channel of its own. Without the
// soundfont every note is silent.

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classlib/audio/AudioLibraries.h"
#include "classlib/audio/MixSource.h"

namespace classlib::audio {

// Where Debian's timgm6mb-soundfont puts the soundfont; empty when it is not installed.
std::string FindGeneralMidiSoundfont();

class NoteSynth : public MixSource {
public:
    // `wake` is called (from the loading thread, with the synthesizer's lock held: it must not call
    // back into it) when notes kept while loading have been started.
    NoteSynth(int sampleRate, std::function<void()> wake);
    ~NoteSynth() override;

    // A channel for a new note player (never the percussion channel).
    int AllocateChannel();
    // `program` counts from 0 as in MIDI; `velocity` 0 ends the note. Returns at once.
    void PlayNote(int channel, int program, int note, int velocity);
    void ReleaseChannel(int channel);
    void StopAll();
    // Starts loading the soundfont on its own thread, unless that has been done; returns at once.
    void Prepare();
    // The same, for notes to come on `channel` with `program`: while the soundfont is not loaded
    // yet, the loading thread also chooses the program and reads its samples, which the first note
    // would otherwise do on the caller's thread.
    void Prepare(int channel, int program);
    // Waits until the soundfont has been loaded, starting the load if need be; false when it cannot be.
    bool Load();
    // Waits for a load under way, if any (for rendering on a test's clock).
    void WaitUntilLoaded();
    // Stops for good (at exit): waits for a load under way.
    void Shutdown();

    void MixInto(float* out, int frames) override;
    bool IsActive() const override;

private:
    enum class State { NotLoaded, Loading, Loaded, Failed };
    struct Note {
        int channel, program, note, velocity;
    };

    static constexpr int kChannels = 16;
    static constexpr int kPercussionChannel = 9;
    // FluidSynth renders in blocks of 64 frames and keeps the rest of a block for the next call,
    // where no all-sounds-off can reach it. So it is only ever asked for whole blocks, and the rest
    // is kept here, where StopAll can drop it.
    static constexpr int kBlockFrames = 64;
    static constexpr int kChunkFrames = 512;

    void StartLoading(); // with mutex_ held
    void LoadOnThisThread();
    void Play(NoteEngine& engine, const Note& n); // with mutex_ held

    const int sampleRate_;
    const std::function<void()> wake_;
    std::mutex mutex_; // guards the state, the notes kept while loading and the channel table
    std::condition_variable loaded_;
    State state_ = State::NotLoaded;
    std::vector<Note> waiting_;
    std::array<int, kChannels> prepared_{}; // the programs to choose while loading, -1 for none
    std::thread loader_;
    std::unique_ptr<NoteEngine> ownEngine_;
    std::atomic<NoteEngine*> engine_{nullptr};
    std::array<int, kChannels> program_{};
    int nextChannel_ = 0;
    std::vector<float> rendered_; // used by the rendering thread only
    int renderedOffset_ = 0;      // frames of rendered_ already mixed
    std::atomic<int> renderedLeft_{0};
    std::atomic<bool> dropRendered_{false};
};

} // namespace classlib::audio
