/*
 * Wraps one FluidSynth synthesizer and its settings. Load creates both, and the destructor deletes
 * the synthesizer before its settings. The note methods forward straight to the synthesizer, and
 * Render fills one interleaved stereo buffer.
 */
#pragma once
// Notes through FluidSynth and a General MIDI soundfont.

#include <fluidsynth.h>

#include "classlib/audio/AudioLibraries.h"

namespace classlib::audio {

class FluidNotes : public NoteEngine {
public:
    // Nothing when the synthesizer cannot start or the soundfont cannot be read.
    static std::unique_ptr<NoteEngine> Load(int sampleRate, const std::string& soundfont);
    ~FluidNotes() override;

    void NoteOn(int channel, int note, int velocity) override { fluid_synth_noteon(synth_, channel, note, velocity); }
    void NoteOff(int channel, int note) override { fluid_synth_noteoff(synth_, channel, note); }
    void ProgramChange(int channel, int program) override { fluid_synth_program_change(synth_, channel, program); }
    void AllNotesOff(int channel) override { fluid_synth_all_notes_off(synth_, channel); }
    // A channel of -1 means every channel.
    void AllSoundsOff() override { fluid_synth_all_sounds_off(synth_, -1); }
    // Left and right go into the same buffer at offsets 0 and 1, each with stride 2. So `out` must
    // hold 2 × frames floats, interleaved.
    void Render(float* out, int frames) override { fluid_synth_write_float(synth_, frames, out, 0, 2, out, 1, 2); }
    int ActiveVoices() override { return fluid_synth_get_active_voice_count(synth_); }

private:
    FluidNotes(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}

    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};

} // namespace classlib::audio
