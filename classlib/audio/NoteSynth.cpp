#include "classlib/audio/NoteSynth.h"

#include <algorithm>
#include <filesystem>

namespace classlib::audio {

std::string FindGeneralMidiSoundfont()
{
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/TimGM6mb.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

NoteSynth::NoteSynth(int sampleRate) : sampleRate_(sampleRate), rendered_(2 * kChunkFrames)
{
    program_.fill(-1);
}

NoteSynth::~NoteSynth()
{
    if (auto* synth = synth_.exchange(nullptr))
        delete_fluid_synth(synth);
    if (settings_)
        delete_fluid_settings(settings_);
}

bool NoteSynth::Load()
{
    std::lock_guard lock(mutex_);
    if (loadTried_)
        return synth_ != nullptr;
    loadTried_ = true;
    // FluidSynth reports problems on stderr; a missing soundfont only means silence here.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    const std::string soundfont = FindGeneralMidiSoundfont();
    if (soundfont.empty())
        return false;
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 1);
    // FluidSynth's default gain leaves a General MIDI note some 27 dB below full scale, too quiet
    // beside the sound effects.
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    fluid_synth_t* synth = new_fluid_synth(settings_);
    if (!synth)
        return false;
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        return false;
    }
    synth_ = synth;
    return true;
}

int NoteSynth::AllocateChannel()
{
    std::lock_guard lock(mutex_);
    const int channel = nextChannel_;
    nextChannel_ = (nextChannel_ + 1) % kChannels;
    if (nextChannel_ == kPercussionChannel)
        nextChannel_ = kPercussionChannel + 1;
    return channel;
}

void NoteSynth::PlayNote(int channel, int program, int note, int velocity)
{
    if (!Load())
        return;
    fluid_synth_t* synth = synth_;
    note = std::clamp(note, 0, 127);
    if (velocity <= 0) {
        fluid_synth_noteoff(synth, channel, note);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (program_[channel] != program) {
            fluid_synth_program_change(synth, channel, program);
            program_[channel] = program;
        }
    }
    fluid_synth_noteon(synth, channel, note, std::min(velocity, 127));
}

void NoteSynth::ReleaseChannel(int channel)
{
    if (fluid_synth_t* synth = synth_)
        fluid_synth_all_notes_off(synth, channel);
}

void NoteSynth::StopAll()
{
    if (fluid_synth_t* synth = synth_)
        fluid_synth_all_sounds_off(synth, -1);
    dropRendered_ = true;
}

void NoteSynth::MixInto(float* out, int frames)
{
    fluid_synth_t* synth = synth_;
    if (!synth)
        return;
    if (dropRendered_.exchange(false))
        renderedLeft_ = 0;
    for (int done = 0; done < frames;) {
        if (renderedLeft_ == 0) {
            const int wanted = frames - done;
            const int blocks = std::min(kChunkFrames, wanted + kBlockFrames - 1) / kBlockFrames;
            float* buf = rendered_.data();
            fluid_synth_write_float(synth, blocks * kBlockFrames, buf, 0, 2, buf, 1, 2);
            renderedOffset_ = 0;
            renderedLeft_ = blocks * kBlockFrames;
        }
        const int n = std::min<int>(renderedLeft_, frames - done);
        const float* src = rendered_.data() + 2 * renderedOffset_;
        float* dst = out + 2 * done;
        for (int i = 0; i < 2 * n; ++i)
            dst[i] += src[i];
        renderedOffset_ += n;
        renderedLeft_ -= n;
        done += n;
    }
}

bool NoteSynth::IsActive() const
{
    fluid_synth_t* synth = synth_;
    return synth && (renderedLeft_ > 0 || fluid_synth_get_active_voice_count(synth) > 0);
}

} // namespace classlib::audio
