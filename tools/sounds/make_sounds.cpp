// Renders the program's four sound effects from short scores, through FluidSynth and the General
// MIDI soundfont the note player uses, and writes them as 48 kHz 16-bit WAV files peaking at
// -3 dBFS. The output is the same on every run.
//
//   make_sounds [output folder] [soundfont]
//
// By default it writes into the source tree's resources/ folder.

#include <fluidsynth.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000; // the mixer's rate: the effects play without resampling
// 10^(-3/20) ≈ 0.7079 of full scale.
constexpr double kPeak = 0.7079;        // -3 dBFS
// At 48 kHz the fade covers 0.12 * 48000 = 5760 frames.
constexpr double kFadeSeconds = 0.12;   // a soft end instead of a cut
// main refuses any effect longer than this before rendering it.
constexpr double kMaxSeconds = 1.4;

struct Note {
    double start;   // seconds
    double length;  // seconds until note-off
    // Converted to the synthesizer's 0-based program number in Render.
    int program;    // General MIDI, counted from 1
    int key;
    int velocity;
};

struct Effect {
    const char* file;
    const char* what;
    double seconds;
    std::vector<Note> notes;
};

// Programs: 9 Celesta, 10 Glockenspiel, 11 Music Box, 12 Vibraphone, 13 Marimba, 14 Xylophone,
// 109 Kalimba.
const std::vector<Effect> kEffects = {
    {"dSound.wav", "start: a rising major arpeggio with a bright top", 1.35,
        {{0.00, 0.25, 10, 72, 100}, {0.12, 0.25, 10, 76, 100}, {0.24, 0.25, 10, 79, 105}, {0.36, 0.70, 10, 84, 115},
            {0.36, 0.70, 12, 72, 80}, {0.36, 0.70, 12, 76, 75}, {0.36, 0.70, 12, 79, 75}}},
    {"cSound.wav", "page forward: two marimba notes stepping up", 0.60,
        {{0.00, 0.12, 13, 67, 110}, {0.10, 0.30, 13, 74, 120}}},
    {"eSound.wav", "random page: a quick music-box sparkle up and down", 1.10,
        {{0.00, 0.10, 11, 79, 100}, {0.07, 0.10, 11, 86, 100}, {0.14, 0.10, 11, 83, 100}, {0.21, 0.10, 11, 91, 105},
            {0.28, 0.10, 11, 88, 100}, {0.35, 0.40, 11, 84, 110}, {0.35, 0.40, 9, 72, 90}}},
    {"bSound.wav", "page back: two kalimba notes stepping down", 0.65,
        {{0.00, 0.12, 109, 74, 115}, {0.11, 0.30, 109, 67, 120}}},
};

struct Event {
    double time;
    int channel, key, velocity; // velocity 0: note-off
};

std::vector<float> Render(fluid_synth_t* synth, const Effect& effect)
{
    // Clears the voices and controllers left by the previous effect, so each effect starts from
    // the same state.
    fluid_synth_system_reset(synth);
    std::vector<Event> events;
    for (std::size_t i = 0; i < effect.notes.size(); ++i) {
        const Note& n = effect.notes[i];
        // Channels 0 to 7 stay below index 9, the General MIDI percussion channel. Notes eight
        // apart share a channel, and the later program change applies to both.
        const int channel = static_cast<int>(i % 8); // never the percussion channel
        fluid_synth_program_change(synth, channel, n.program - 1);
        events.push_back({n.start, channel, n.key, n.velocity});
        events.push_back({n.start + n.length, channel, n.key, 0});
    }
    // A stable sort keeps simultaneous events in the order they were pushed, so the result is
    // repeatable.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });

    // Frame count: 0.60 s gives 28800 frames.
    const auto total = static_cast<int>(std::lround(effect.seconds * kRate));
    std::vector<float> left(static_cast<std::size_t>(total)), right(left.size());
    int done = 0;
    std::size_t next = 0;
    // Each pass fires every event due at or before the current frame, then renders up to the next
    // event. For cSound the blocks end at frames 4800, 5760, 19200 and 28800.
    while (done < total) {
        while (next < events.size() && std::lround(events[next].time * kRate) <= done) {
            const Event& e = events[next++];
            if (e.velocity > 0)
                fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else
                fluid_synth_noteoff(synth, e.channel, e.key);
        }
        int until = total;
        if (next < events.size())
            until = std::min<int>(total, static_cast<int>(std::lround(events[next].time * kRate)));
        // At least one frame per pass, so the loop always advances.
        const int n = std::max(1, until - done);
        // Left and right go into separate buffers at offset done, with a stride of one sample.
        fluid_synth_write_float(synth, n, left.data() + done, 0, 1, right.data() + done, 0, 1);
        done += n;
    }
    // Interleaved left and right in each frame, as libsndfile's frame writes expect.
    std::vector<float> stereo(2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

void Finish(std::vector<float>& stereo)
{
    float peak = 0;
    for (float s : stereo)
        peak = std::max(peak, std::fabs(s));
    // Scales the loudest sample to kPeak; silence gets a gain of 0 instead of a division by zero.
    const float gain = peak > 0 ? static_cast<float>(kPeak / peak) : 0.0f;
    const std::size_t frames = stereo.size() / 2;
    const auto fade = static_cast<std::size_t>(kFadeSeconds * kRate);
    for (std::size_t i = 0; i < frames; ++i) {
        // The last 5760 frames ramp down linearly. With 28800 frames, frame 23040 keeps 1.0 and
        // frame 28799 keeps 1/5760.
        const float tail = i + fade >= frames ? static_cast<float>(frames - i) / static_cast<float>(fade) : 1.0f;
        stereo[2 * i] *= gain * tail;
        stereo[2 * i + 1] *= gain * tail;
    }
}

bool Write(const std::string& path, const std::vector<float>& stereo)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    // The floats are converted to 16-bit PCM as they are written.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = static_cast<sf_count_t>(stereo.size() / 2);
    const bool ok = sf_writef_float(file, stereo.data(), frames) == frames;
    // The file is closed even when the write fell short; success needs both the write and the
    // close.
    return sf_close(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    // An optional first argument replaces the build-time output folder, and a second replaces the
    // default soundfont.
    const std::string folder = argc > 1 ? argv[1] : HUEBERRY_RESOURCES_SOURCE_DIR;
    const std::string soundfont = argc > 2 ? argv[2] : "/usr/share/sounds/sf2/TimGM6mb.sf2";

    fluid_settings_t* settings = new_fluid_settings();
    // Matches kRate, so the synthesizer renders at the file's rate.
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    // Chorus off; a small, light reverb on.
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.4);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.35);
    // Synthesis stays on one core.
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    // A soundfont that fails to load stops the run before any file is written.
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "make_sounds: cannot load the soundfont %s\n", soundfont.c_str());
        return 1;
    }
    int status = 0;
    for (const Effect& effect : kEffects) {
        // An over-long effect ends the run at once; files already written stay.
        if (effect.seconds > kMaxSeconds) {
            std::fprintf(stderr, "make_sounds: %s is longer than %.1f s\n", effect.file, kMaxSeconds);
            return 1;
        }
        std::vector<float> stereo = Render(synth, effect);
        Finish(stereo);
        const std::string path = folder + "/" + effect.file;
        if (!Write(path, stereo)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            // A write failure is reported, the remaining effects are still made, and the exit
            // status becomes 1.
            status = 1;
            continue;
        }
        std::printf("%s  %.2f s  %s\n", path.c_str(), effect.seconds, effect.what);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return status;
}
