#pragma once
// The notes in the mix: one FluidSynth synthesizer with the General MIDI soundfont, loaded on first
// use. Each note player gets a MIDI channel of its own. Without the soundfont every note is silent.

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <fluidsynth.h>

#include "classlib/audio/MixSource.h"

namespace classlib::audio {

// Where Debian's timgm6mb-soundfont puts the soundfont; empty when it is not installed.
std::string FindGeneralMidiSoundfont();

class NoteSynth : public MixSource {
public:
    explicit NoteSynth(int sampleRate);
    ~NoteSynth() override;

    // A channel for a new note player (never the percussion channel).
    int AllocateChannel();
    // `program` counts from 0 as in MIDI; `velocity` 0 ends the note.
    void PlayNote(int channel, int program, int note, int velocity);
    void ReleaseChannel(int channel);
    void StopAll();
    // Loads the soundfont now rather than at the first note; false when it cannot be loaded.
    bool Load();

    void MixInto(float* out, int frames) override;
    bool IsActive() const override;

private:
    static constexpr int kChannels = 16;
    static constexpr int kPercussionChannel = 9;
    // FluidSynth renders in blocks of 64 frames and keeps the rest of a block for the next call,
    // where no all-sounds-off can reach it. So it is only ever asked for whole blocks, and the rest
    // is kept here, where StopAll can drop it.
    static constexpr int kBlockFrames = 64;
    static constexpr int kChunkFrames = 512;
    static constexpr double kGain = 1.0;

    int sampleRate_;
    std::mutex mutex_; // guards loading and the channel table
    bool loadTried_ = false;
    fluid_settings_t* settings_ = nullptr;
    std::atomic<fluid_synth_t*> synth_{nullptr};
    std::array<int, kChannels> program_{};
    int nextChannel_ = 0;
    std::vector<float> rendered_; // used by the rendering thread only
    int renderedOffset_ = 0;      // frames of rendered_ already mixed
    std::atomic<int> renderedLeft_{0};
    std::atomic<bool> dropRendered_{false};
};

} // namespace classlib::audio
