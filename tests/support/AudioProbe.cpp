/*
 * Measures audio that tests capture or write. Helpers take the left channel of interleaved stereo,
 * find peaks and the first and last samples above a threshold, and estimate pitch. Pitch
 * estimation applies a Hann window and then Goertzel magnitudes. ToneLevel uses the same windowing
 * and Magnitude to give the level of one frequency in a stretch. NoteOnsetMs scans NoteStartsAt,
 * which compares that level just after and just before a time. WriteTone writes a 16-bit WAV sine
 * through libsndfile for tests to read back.
 */
#include "AudioProbe.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "TempFolders.h"

namespace audiotest {

std::vector<float> Left(const std::vector<float>& stereo)
{
    // Frames are interleaved left then right. An odd trailing sample is dropped: 5 samples give 2
    // left values.
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[2 * i];
    return out;
}

float Peak(const std::vector<float>& samples) { return PeakBetween(samples, 0, samples.size()); }

float PeakBetween(const std::vector<float>& mono, std::size_t from, std::size_t to)
{
    float peak = 0;
    // The end is clamped to the data size. An empty range, or from at or past to, gives a peak of
    // 0.
    for (std::size_t i = from; i < std::min(to, mono.size()); ++i)
        peak = std::max(peak, std::fabs(mono[i]));
    return peak;
}

long FirstAudible(const std::vector<float>& mono, float threshold)
{
    for (std::size_t i = 0; i < mono.size(); ++i)
        if (std::fabs(mono[i]) > threshold)
            return static_cast<long>(i);
    return -1;
}

long LastAudible(const std::vector<float>& mono, float threshold)
{
    // The i-- > 0 form walks from the last index down to 0 without the unsigned index wrapping.
    for (std::size_t i = mono.size(); i-- > 0;)
        if (std::fabs(mono[i]) > threshold)
            return static_cast<long>(i);
    return -1;
}

namespace {

// Magnitude of one frequency in a windowed stretch (Goertzel's recurrence).
double Magnitude(const std::vector<double>& windowed, int sampleRate, double hz)
{
    const double coefficient = 2 * std::cos(2 * M_PI * hz / sampleRate);
    double s1 = 0, s2 = 0;
    for (double x : windowed) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude from the last two states. max with 0 keeps tiny negative rounding results
    // out of sqrt.
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
}

// The frequency of the largest magnitude in [from, to], scanned at `step`.
double Strongest(const std::vector<double>& windowed, int sampleRate, double from, double to, double step)
{
    double best = -1, at = from;
    for (double hz = from; hz <= to; hz += step)
        if (const double m = Magnitude(windowed, sampleRate, hz); m > best) {
            best = m;
            at = hz;
        }
    return at;
}

} // namespace

double PitchHz(const std::vector<float>& mono, int sampleRate, double minHz, double maxHz)
{
    std::vector<double> windowed(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        windowed[i] = mono[i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (mono.size() - 1)));
    // The fundamental is the lowest strong partial (a bell's upper partials may be stronger and
    // are not harmonics), then refined to a hundredth of a hertz.
    std::vector<double> spectrum;
    // One-hertz bins from minHz upwards: for example, 200 to 1000 gives 801 magnitudes.
    for (double hz = minHz; hz <= maxHz; hz += 1.0)
        spectrum.push_back(Magnitude(windowed, sampleRate, hz));
    const double strongest = *std::max_element(spectrum.begin(), spectrum.end());
    std::size_t at = 0;
    // Takes the first interior local maximum that reaches 30% of the strongest. If none qualifies,
    // at stays 0, which means minHz.
    for (std::size_t i = 1; i + 1 < spectrum.size(); ++i)
        if (spectrum[i] >= 0.3 * strongest && spectrum[i] >= spectrum[i - 1] && spectrum[i] >= spectrum[i + 1]) {
            at = i;
            break;
        }
    const double coarse = minHz + static_cast<double>(at);
    // Refines within ±1.5 Hz at 0.01 Hz steps: a coarse 440 scans 438.5 to 441.5.
    return Strongest(windowed, sampleRate, coarse - 1.5, coarse + 1.5, 0.01);
}

double ToneLevel(const std::vector<float>& mono, std::size_t from, std::size_t frames, int sampleRate, double hz)
{
    from = std::min(from, mono.size());
    // Both values are clamped so the window stays inside the data. Fewer than 2 frames returns 0,
    // since the window divides by frames - 1.
    frames = std::min(frames, mono.size() - from);
    if (frames < 2)
        return 0;
    std::vector<double> windowed(frames);
    for (std::size_t i = 0; i < frames; ++i)
        windowed[i] = mono[from + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (frames - 1)));
    // Dividing by the frame count lets windows of different lengths be compared.
    return 2 * Magnitude(windowed, sampleRate, hz) / static_cast<double>(frames);
}

bool NoteStartsAt(const std::vector<float>& mono, int sampleRate, double ms, int note)
{
    // MIDI note to hertz with note 69 at 440 Hz: for example, note 81 gives 880 Hz.
    const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
    // An 80 ms window: at 44100 Hz that is 3528 frames.
    const std::size_t window = static_cast<std::size_t>(sampleRate) * 80 / 1000;
    auto level = [&](double fromMs) {
        return ToneLevel(mono, static_cast<std::size_t>(std::max(0.0, fromMs) * sampleRate / 1000), window,
            sampleRate, hz);
    };
    // The level 10 ms after must exceed three times the level over the 80 ms before, plus 0.003,
    // so a quiet stretch that stays quiet never counts. Times before 0 are read from the start.
    return level(ms + 10) > 3 * level(ms - 80) + 0.003;
}

double NoteOnsetMs(const std::vector<float>& mono, int sampleRate, int note, double fromMs, double toMs)
{
    // Scans in 5 ms steps and returns the first match, or -1 if there is none before toMs.
    for (double ms = fromMs; ms < toMs; ms += 5)
        if (NoteStartsAt(mono, sampleRate, ms, note))
            return ms;
    return -1;
}

// For example, 880 against 440 gives 1200, and 440 against 880 gives -1200.
double Cents(double hz, double referenceHz) { return 1200.0 * std::log2(hz / referenceHz); }

void WriteTone(const std::string& path, int sampleRate, int channels, double seconds, double hz, double amplitude)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // Frames are rounded, not truncated: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<long>(std::lround(seconds * sampleRate));
    std::vector<float> data(static_cast<std::size_t>(frames * channels));
    // Every channel of a frame gets the same sine sample.
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / sampleRate));
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
}

} // namespace audiotest
