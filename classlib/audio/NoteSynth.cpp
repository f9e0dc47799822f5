#include "classlib/audio/NoteSynth.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

NoteSynth::NoteSynth(int sampleRate, std::function<void()> wake)
    : sampleRate_(sampleRate), wake_(std::move(wake)), rendered_(2 * kChunkFrames)
{
    program_.fill(-1);
}

NoteSynth::~NoteSynth()
{
    Shutdown();
    if (auto* synth = synth_.exchange(nullptr))
        delete_fluid_synth(synth);
    if (settings_)
        delete_fluid_settings(settings_);
}

void NoteSynth::Prepare()
{
    std::lock_guard lock(mutex_);
    StartLoading();
}

bool NoteSynth::Load()
{
    std::unique_lock lock(mutex_);
    StartLoading();
    loaded_.wait(lock, [this] { return state_ != State::Loading; });
    return state_ == State::Loaded;
}

void NoteSynth::WaitUntilLoaded()
{
    std::unique_lock lock(mutex_);
    loaded_.wait(lock, [this] { return state_ != State::Loading; });
}

void NoteSynth::Shutdown()
{
    WaitUntilLoaded();
    std::lock_guard lock(mutex_);
    if (loader_.joinable())
        loader_.join(); // it has finished: only its last steps may still be running
}

void NoteSynth::StartLoading()
{
    if (state_ != State::NotLoaded)
        return;
    if (loader_.joinable())
        loader_.join();
    try {
        loader_ = std::thread([this] { LoadOnThisThread(); });
        state_ = State::Loading;
    } catch (const std::system_error&) {
        // No thread to load on (short of memory or threads): the notes asked for stay silent,
        // and the next one tries again.
        waiting_.clear();
    }
}

void NoteSynth::LoadOnThisThread()
{
    // FluidSynth reports problems on stderr; a missing soundfont only means silence here.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    const std::string soundfont = FindGeneralMidiSoundfont();
    if (!soundfont.empty() && (settings = new_fluid_settings())) {
        fluid_settings_setnum(settings, "synth.sample-rate", sampleRate_);
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.threadsafe-api", 1);
        // Rendering on the calling thread alone, and only the samples of the instruments played
        // read from the soundfont: without these FluidSynth starts a thread per core to read all
        // of them, and keeps them all (some 17 MB in all, against 11).
        fluid_settings_setint(settings, "synth.cpu-cores", 1);
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        // A note player sounds a few notes at once; FluidSynth's 256 voices take 2 MB more.
        fluid_settings_setint(settings, "synth.polyphony", 64);
        // FluidSynth's default gain leaves a General MIDI note some 27 dB below full scale, too
        // quiet beside the sound effects.
        fluid_settings_setnum(settings, "synth.gain", kGain);
        synth = new_fluid_synth(settings);
        if (synth && fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
            delete_fluid_synth(synth);
            synth = nullptr;
        }
    }

    bool started = false;
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
        if (synth) {
            // The notes asked for while loading, in the order they were asked for.
            for (const Note& n : waiting_) {
                Play(synth, n);
                started = started || n.velocity > 0;
            }
            synth_ = synth;
            state_ = State::Loaded;
        } else {
            state_ = State::Failed;
        }
        waiting_.clear();
    }
    loaded_.notify_all();
    if (started && wake_)
        wake_();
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
    const Note n{channel, program, std::clamp(note, 0, 127), std::min(velocity, 127)};
    std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Loaded:
        Play(synth_, n);
        break;
    case State::Failed:
        break;
    case State::NotLoaded:
    case State::Loading:
        waiting_.push_back(n);
        StartLoading();
        break;
    }
}

void NoteSynth::Play(fluid_synth_t* synth, const Note& n)
{
    if (n.velocity <= 0) {
        fluid_synth_noteoff(synth, n.channel, n.note);
        return;
    }
    if (program_[n.channel] != n.program) {
        fluid_synth_program_change(synth, n.channel, n.program);
        program_[n.channel] = n.program;
    }
    fluid_synth_noteon(synth, n.channel, n.note, n.velocity);
}

void NoteSynth::ReleaseChannel(int channel)
{
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [channel](const Note& n) { return n.channel == channel; });
    if (fluid_synth_t* synth = synth_)
        fluid_synth_all_notes_off(synth, channel);
}

void NoteSynth::StopAll()
{
    {
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }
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
