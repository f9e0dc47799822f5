/*
 * Measurement helpers for the audio tests. They pull the left channel out of interleaved stereo,
 * take peaks and the first and last sample above a threshold, and estimate pitch by normalised
 * autocorrelation refined by parabolic interpolation. Cents compares two frequencies. WriteTone
 * makes sine WAV files through libsndfile, and TempDir gives each test a scratch folder that it
 * deletes on destruction.
 */
#include "AudioProbe.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace audiotest {

std::vector<float> Left(const std::vector<float>& stereo)
{
    // Interleaved L,R pairs: even indices are the left channel, and an odd trailing sample is
    // dropped (5 samples give 2).
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[2 * i];
    return out;
}

float Peak(const std::vector<float>& samples) { return PeakBetween(samples, 0, samples.size()); }

float PeakBetween(const std::vector<float>& mono, std::size_t from, std::size_t to)
{
    float peak = 0;
    // The end is clamped to mono.size(), so an oversized `to` is harmless; when from is at or past
    // the end the result is 0.
    for (std::size_t i = from; i < std::min(to, mono.size()); ++i)
        peak = std::max(peak, std::fabs(mono[i]));
    return peak;
}

long FirstAudible(const std::vector<float>& mono, float threshold)
{
    for (std::size_t i = 0; i < mono.size(); ++i)
        if (std::fabs(mono[i]) > threshold)
            return static_cast<long>(i);
    // -1 when no sample strictly exceeds the threshold, including for an empty vector.
    return -1;
}

long LastAudible(const std::vector<float>& mono, float threshold)
{
    // `i-- > 0` tests before decrementing, so the loop visits size-1 down to 0 and an empty vector
    // never wraps.
    for (std::size_t i = mono.size(); i-- > 0;)
        if (std::fabs(mono[i]) > threshold)
            return static_cast<long>(i);
    return -1;
}

namespace {

double Correlation(const std::vector<float>& x, std::size_t lag)
{
    double sum = 0, e1 = 0, e2 = 0;
    // Only the overlapping part is summed, and both energies cover the same span, so the result
    // lies in [-1, 1]; it is 0 when the lag reaches the length or either span is silent.
    for (std::size_t i = 0; i + lag < x.size(); ++i) {
        sum += x[i] * x[i + lag];
        e1 += x[i] * x[i];
        e2 += x[i + lag] * x[i + lag];
    }
    return e1 > 0 && e2 > 0 ? sum / std::sqrt(e1 * e2) : 0;
}

// The lag of the best correlation in [lo, hi], refined by a parabola through its neighbours.
double BestLag(const std::vector<float>& x, std::size_t lo, std::size_t hi, bool firstStrongPeak)
{
    // Sized hi+2 so that index hi+1 fits; lo must be at least 1 because lag lo-1 is read.
    std::vector<double> c(hi + 2);
    double best = -1;
    for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag)
        c[lag] = Correlation(x, lag);
    for (std::size_t lag = lo; lag <= hi; ++lag)
        best = std::max(best, c[lag]);
    std::size_t at = lo;
    for (std::size_t lag = lo; lag <= hi; ++lag) {
        const bool isPeak = c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1];
        // With firstStrongPeak, the first local peak reaching 90% of the best wins, so a later
        // multiple of the period that scores slightly higher is passed over; if nothing qualifies,
        // at stays lo.
        if (isPeak && c[lag] >= (firstStrongPeak ? 0.9 * best : best)) {
            at = lag;
            break;
        }
    }
    const double a = c[at - 1], b = c[at], d = c[at + 1];
    const double denominator = a - 2 * b + d;
    // Vertex of the parabola through three points: for a=0.8, b=1.0, d=0.9, the denominator is
    // -0.3 and the offset is 0.5*(-0.1)/(-0.3) = 0.167.
    return at + (denominator != 0 ? 0.5 * (a - d) / denominator : 0.0);
}

} // namespace

double PitchHz(const std::vector<float>& mono, int sampleRate, double minHz, double maxHz)
{
    // Lag bounds from the pitch bounds: at 48000 Hz with 500–2000 Hz, lo = 24 and hi = 96+1 = 97.
    const auto lo = static_cast<std::size_t>(sampleRate / maxHz);
    const auto hi = static_cast<std::size_t>(sampleRate / minHz) + 1;
    const double period = BestLag(mono, lo, hi, true);
    // Twenty periods further on, the same error in samples is twenty times smaller in frequency.
    constexpr int kPeriods = 20;
    const auto centre = static_cast<std::size_t>(std::lround(kPeriods * period));
    // Searches only ±3 samples around 20 periods: a period of 48.0 gives centre 960 and a search
    // over 957..963, and then 48000*20/960 = 1000 Hz.
    const double longLag = BestLag(mono, centre - 3, centre + 3, false);
    return sampleRate * kPeriods / longLag;
}

// One octave is 1200 cents and a semitone 100; equal frequencies give 0.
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
    // 0.5 s at 44100 Hz is 22050 frames; each frame writes the same sample to every channel.
    const auto frames = static_cast<long>(std::lround(seconds * sampleRate));
    std::vector<float> data(static_cast<std::size_t>(frames * channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / sampleRate));
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "hueberry-audio-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the string's own buffer, so pattern holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace audiotest
