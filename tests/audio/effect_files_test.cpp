// The four sound effects shipped in resources/: each opens, plays in the mix, and they are
// short, equally loud and distinct.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>

#include "support/AudioProbe.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/audio/Sound.h"

namespace {

using classlib::Sound;
using classlib::audio::OfflineAudio;
using namespace audiotest;

// Each file goes through every check, and the pair test compares each with each.
const char* const kEffects[] = {"dSound.wav", "cSound.wav", "eSound.wav", "bSound.wav"};

// HUEBERRY_TEST_SOURCE_DIR must be defined when this is compiled.
std::string ResourcePath(const char* name) { return std::string(HUEBERRY_TEST_SOURCE_DIR) + "/resources/" + name; }

// The left channel as the program would play it.
std::vector<float> Played(const char* name)
{
    // A fresh output for each file, so Captured holds this sound alone; an unopenable file yields
    // an empty vector, which the callers assert against.
    OfflineAudio audio;
    auto sound = Sound::Open(ResourcePath(name));
    if (!sound)
        return {};
    sound->Play();
    audio.Render(static_cast<int>(sound->Frames()));
    // Rendering exactly Frames frames must end the sound, no more and no fewer.
    EXPECT_FALSE(sound->IsPlaying());
    return Left(audio.Captured());
}

TEST(EffectFiles, AreShortNormalisedSixteenBitFiles)
{
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        SF_INFO info{};
        SNDFILE* file = sf_open(ResourcePath(name).c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        sf_close(file);
        EXPECT_EQ(info.samplerate, OfflineAudio::SampleRate()) << "stored at the mixer's rate: no resampling at start";
        // The submask keeps only the encoding bits, ignoring the WAV container bits.
        EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);

        const auto heard = Played(name);
        ASSERT_FALSE(heard.empty());
        // Length in seconds: for example, 24000 frames at 48000 Hz is 0.5 s, inside the 0.2–1.5 s
        // window.
        const double seconds = static_cast<double>(heard.size()) / OfflineAudio::SampleRate();
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 1.5);
        // Peak in dBFS: -3 dB ±0.6 means a peak of roughly 0.66 to 0.76.
        EXPECT_NEAR(20 * std::log10(Peak(heard)), -3.0, 0.6);
        // The first sample above 0.01 must come within a hundredth of a second, for example 480
        // frames at 48000 Hz.
        EXPECT_LE(FirstAudible(heard, 0.01f), OfflineAudio::SampleRate() / 100); // starts at once
    }
}

TEST(EffectFiles, SoundDifferentFromEachOther)
{
    std::vector<std::vector<float>> heard;
    for (const char* name : kEffects)
        heard.push_back(Played(name));
    for (std::size_t a = 0; a < heard.size(); ++a)
        for (std::size_t b = a + 1; b < heard.size(); ++b) {
            SCOPED_TRACE(std::string(kEffects[a]) + " and " + kEffects[b]);
            // Compared over the shorter file's length; the absolute value below also rejects an
            // inverted copy.
            const std::size_t n = std::min(heard[a].size(), heard[b].size());
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ab += heard[a][i] * heard[b][i];
                aa += heard[a][i] * heard[a][i];
                bb += heard[b][i] * heard[b][i];
            }
            // Normalised correlation: 1 for the same sound, near 0 for unrelated ones.
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.3);
        }
}

} // namespace
