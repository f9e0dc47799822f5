#include "classlib/audio/loadable/FluidNotes.h"
#include "classlib/audio/loadable/Entries.h"

namespace classlib::audio {

namespace {

// FluidSynth's default gain leaves a General MIDI note some 27 dB below full scale, too quiet
// beside the sound effects.
constexpr double kGain = 1.0;

} // namespace

std::unique_ptr<NoteEngine> FluidNotes::Load(int sampleRate, const std::string& soundfont)
{
    // FluidSynth reports problems on stderr; a missing soundfont only means silence here.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings)
        return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.threadsafe-api", 1);
    // Rendering on the calling thread alone, and only the samples of the instruments played read
    // from the soundfont: without these FluidSynth starts a thread per core to read all of them,
    // and keeps them all (some 17 MB in all, against 11).
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // A note player sounds a few notes at once; FluidSynth's 256 voices take 2 MB more.
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return nullptr;
    }
    return std::unique_ptr<NoteEngine>(new FluidNotes(settings, synth));
}

FluidNotes::~FluidNotes()
{
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

} // namespace classlib::audio

CLASSLIB_MODULE_ENTRY classlib::audio::NoteEngine* ClasslibNewNoteEngine(int sampleRate, const std::string* soundfont)
{
    return classlib::audio::FluidNotes::Load(sampleRate, *soundfont).release();
}
