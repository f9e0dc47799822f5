// Sound effects, heard through the offline output: what plays, how loud, and for how long.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/AudioProbe.h"
#include "support/MemoryProbe.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/audio/Sound.h"
#include "classlib/audio/SoundDecoder.h"

namespace {

using classlib::Ref;
using classlib::Sound;
using classlib::audio::OfflineAudio;
using namespace audiotest;

// Every test gets its own temporary directory and offline output; sound files are written into the
// directory, opened with Sound::Open and heard by rendering the offline output.
class SoundTest : public ::testing::Test {
protected:
    // A half-second 1 kHz tone at 44.1 kHz: the mixer runs at another rate, so it is resampled.
    Ref<Sound> Tone(double seconds = 0.5, int channels = 1)
    {
        // Seconds and channels are part of the name, so two tones in one test, such as 0.5 s and
        // 0.3 s or mono and stereo, never overwrite each other's file.
        const std::string path = dir.File("tone" + std::to_string(seconds) + "-" + std::to_string(channels) + ".wav");
        WriteTone(path, 44100, channels, seconds, 1000, 0.5);
        // A null Ref comes back when the file does not open, so callers assert on it before use.
        return Sound::Open(path);
    }

    static long Rate() { return OfflineAudio::SampleRate(); }

    TempDir dir;
    OfflineAudio audio;
};

TEST_F(SoundTest, OpenDecodesAtTheMixerRate)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto sound = Tone(0.5, channels);
        ASSERT_TRUE(sound);
        // Frames are counted at the mixer rate after resampling; the two-frame tolerance allows
        // for rounding of the length, half a second of the mixer rate.
        EXPECT_NEAR(sound->Frames(), Rate() / 2, 2);
        EXPECT_EQ(sound->Volume(), 100);
        sound->Play();
        const auto left = Left(audio.RenderSeconds(0.6));
        // The stereo file must peak at the same 0.5 on the left channel as the mono one, so mono
        // is not quieter when spread to both channels.
        EXPECT_NEAR(Peak(left), 0.5f, 0.01f);
        // The pitch is measured from frame 1000 to frame 20000, past the onset.
        EXPECT_NEAR(PitchHz(std::vector<float>(left.begin() + 1000, left.begin() + 20000), Rate(), 500, 2000), 1000.0,
            0.5);
    }
}

TEST_F(SoundTest, OpenGivesNilForWhatIsNotASound)
{
    WriteTone(dir.File("good.wav"), 44100, 1, 0.5, 440, 0.5);
    const auto size = std::filesystem::file_size(dir.File("good.wav"));
    std::filesystem::copy_file(dir.File("good.wav"), dir.File("cut-in-header.wav"));
    std::filesystem::resize_file(dir.File("cut-in-header.wav"), 30);
    std::filesystem::copy_file(dir.File("good.wav"), dir.File("header-only.wav"));
    std::filesystem::resize_file(dir.File("header-only.wav"), 44);
    std::ofstream(dir.File("text.wav")) << "This is not a sound, only some words in a file.\n";
    std::ofstream(dir.File("empty.wav"));
    std::ofstream(dir.File("picture.bmp"), std::ios::binary) << std::string("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14)
                                                             << std::string(4096, '\x7f');
    // Checks that the good file is longer than 44 bytes, so both truncated copies really lose
    // data.
    ASSERT_GT(size, 44u);

    const char* cases[] = {"missing.wav", "cut-in-header.wav", "header-only.wav", "text.wav", "empty.wav",
        "picture.bmp"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Sound::Open(dir.File(name)));
    }
    EXPECT_FALSE(Sound::Open(dir.File("")));
}

// Sets the sample rate (and the byte rate that goes with it) in a WAV file's header, as damage would.
void SetWavRate(const std::string& path, std::uint32_t rate)
{
    // WAV fields are little-endian; in the "fmt " chunk the sample rate sits 12 bytes after the
    // chunk name, the byte rate at 16 and the block alignment at 20.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    char head[64] = {};
    f.read(head, sizeof head);
    const char* fmt = static_cast<const char*>(memmem(head, sizeof head, "fmt ", 4));
    ASSERT_NE(fmt, nullptr);
    const std::uint16_t blockAlign = std::uint16_t(std::uint8_t(fmt[20]) | std::uint8_t(fmt[21]) << 8);
    // Clears the stream state in case the read of 64 bytes reached the end of a short file, which
    // would make the seek and the writes fail.
    f.clear();
    f.seekp(fmt - head + 12);
    // The byte rate is kept consistent with the damaged rate, so only the rate itself is wrong:
    // with 4-byte blocks, a rate of 7999 gives 31996.
    for (std::uint32_t v : {rate, rate * blockAlign})
        for (int i = 0; i < 4; ++i)
            f.put(char((v >> (8 * i)) & 0xFF));
}

// A damaged header decides nothing about memory: rates and lengths no sound effect has are refused
// before anything is allocated for them, and that effect is silent.
TEST_F(SoundTest, RatesAndLengthsNoEffectHasAreRefusedBeforeAllocating)
{
    struct Case {
        const char* what;
        int rate;
        double seconds;
        std::uint32_t damagedRate; // 0: as written
        bool decodes;
    };
    // The accepted range is 8000 to 192000 Hz and under 30 seconds; each refused case lies just
    // beyond one limit, and 0x80000001 turns negative if read as a signed 32-bit number.
    const Case cases[] = {
        {"rate damaged to 4 Hz", 44100, 1.3, 4, false},
        {"rate damaged to 1 Hz", 44100, 0.5, 1, false},
        {"rate just below 8 kHz", 44100, 0.5, 7999, false},
        {"rate above 192 kHz", 44100, 0.5, 400000, false},
        {"rate beyond the Int32 range", 44100, 0.5, 0x80000001u, false},
        {"longer than 30 seconds", 8000, 31, 0, false},
        {"lowest rate", 8000, 0.5, 0, true},
        {"highest rate", 192000, 0.5, 0, true},
        {"29 seconds", 8000, 29, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("damaged.wav");
        WriteTone(path, c.rate, 2, c.seconds, 440, 0.5);
        if (c.damagedRate)
            SetWavRate(path, c.damagedRate);
        Ref<Sound> sound;
        // Damaged to 1 Hz, the 22050 frames written claim 22050 seconds, which resampled to the
        // mixer rate would need far more than the 40 MB allowed here.
        EXPECT_LT(PeakGrowthMB([&] { sound = Sound::Open(path); }), 40);
        EXPECT_EQ(bool(sound), c.decodes);
        if (sound) {
            // A decoded sound has the length it was written with, counted at the mixer rate.
            EXPECT_NEAR(sound->Frames(), c.seconds * Rate(), 2);
        }
    }
}

TEST_F(SoundTest, OnlyRegularFilesOfASoundsSizeAreRead)
{
    // A FIFO would block the open for ever; a file far larger than any effect is not read at all.
    ASSERT_EQ(mkfifo(dir.File("fifo.wav").c_str(), 0600), 0);
    EXPECT_FALSE(Sound::Open(dir.File("fifo.wav")));
    WriteTone(dir.File("large.wav"), 44100, 1, 0.5, 440, 0.5);
    // Only the size is past the limit; the bytes added after the tone are zeros.
    std::filesystem::resize_file(dir.File("large.wav"), (std::uintmax_t(16) << 20) + 1); // past 16 MiB
    EXPECT_FALSE(Sound::Open(dir.File("large.wav")));
    EXPECT_FALSE(Sound::Open(dir.File("")));
}

TEST_F(SoundTest, SamplesThatAreNoNumbersPlayAsSilenceAndHugeOnesAsFullScale)
{
    SF_INFO info{};
    // Written at the mixer rate, so decoding copies samples without resampling and the expected
    // values can be exact.
    info.samplerate = Rate();
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(dir.File("nan.wav").c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<float> samples = {0.25f, nan, -inf, inf, 3e38f, -7.5f, 0.5f};
    // sf_write_raw puts the floats in unchanged, NaN and infinities included.
    sf_write_raw(f, samples.data(), sf_count_t(samples.size() * sizeof(float)));
    sf_close(f);
    const auto decoded = classlib::audio::DecodeSoundFile(dir.File("nan.wav"), Rate());
    ASSERT_TRUE(decoded);
    // Each mono sample becomes a left and right pair; NaN and both infinities become 0, while
    // finite values beyond full scale are clamped to 1 or -1.
    EXPECT_EQ(*decoded, (std::vector<float>{0.25f, 0.25f, 0, 0, 0, 0, 0, 0, 1, 1, -1, -1, 0.5f, 0.5f}));
    // At another rate, through the resampler, what comes out is still numbers.
    info.samplerate = 11025;
    f = sf_open(dir.File("huge.wav").c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    // 400 huge samples at 11025 Hz go through the resampler; the bound of 2 leaves room for
    // overshoot but not for infinities or NaN.
    const std::vector<float> huge(400, 3e38f);
    sf_write_raw(f, huge.data(), sf_count_t(huge.size() * sizeof(float)));
    sf_close(f);
    const auto resampled = classlib::audio::DecodeSoundFile(dir.File("huge.wav"), Rate());
    ASSERT_TRUE(resampled);
    for (float s : *resampled)
        ASSERT_TRUE(std::isfinite(s) && std::abs(s) < 2.0f) << s;
}

TEST_F(SoundTest, FileCutInsideItsSamplesPlaysWhatItHolds)
{
    WriteTone(dir.File("cut.wav"), 48000, 1, 1.0, 440, 0.5);
    // Leaves room for a 44-byte header and 12000 two-byte mono samples, a quarter second of the
    // one-second tone.
    std::filesystem::resize_file(dir.File("cut.wav"), 44 + 2 * 12000);
    auto sound = Sound::Open(dir.File("cut.wav"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Frames(), 12000);
}

TEST_F(SoundTest, NothingSoundsBeforePlay)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(Peak(audio.RenderSeconds(0.2)), 0.0f);
}

TEST_F(SoundTest, VolumeScalesTheAmplitude)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    struct Case {
        int volume;
        int expected; // as read back
        float ratio;  // of the amplitude at 100
    };
    // Volume is clamped to 0 to 100, so 150 reads back as 100 and -5 as 0, and the amplitude
    // scales linearly with it.
    const Case cases[] = {{100, 100, 1.0f}, {50, 50, 0.5f}, {25, 25, 0.25f}, {0, 0, 0.0f}, {150, 100, 1.0f},
        {-5, 0, 0.0f}};
    sound->Play();
    // The peak at volume 100 is the reference each ratio is measured against; every 0.6 s render
    // covers the whole half-second tone.
    const float full = Peak(audio.RenderSeconds(0.6));
    ASSERT_GT(full, 0.4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        sound->SetVolume(c.volume);
        EXPECT_EQ(sound->Volume(), c.expected);
        sound->Play();
        EXPECT_NEAR(Peak(audio.RenderSeconds(0.6)) / full, c.ratio, 0.01f);
    }
}

TEST_F(SoundTest, IsPlayingUntilTheLastSampleHasBeenMixed)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    const int frames = static_cast<int>(sound->Frames());
    // One frame short of the end, the sound is still playing; mixing the last frame ends it.
    audio.Render(frames - 1);
    EXPECT_TRUE(sound->IsPlaying());
    audio.Render(1);
    EXPECT_FALSE(sound->IsPlaying());
    const auto heard = Left(audio.Captured());
    // The tone passes near zero at its end, so the last audible sample may lie up to 30 frames
    // earlier.
    EXPECT_NEAR(LastAudible(heard), frames - 1, 30);
    EXPECT_EQ(Peak(audio.RenderSeconds(0.1)), 0.0f);
}

TEST_F(SoundTest, PlayingAgainStartsOver)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    sound->Play();
    audio.RenderSeconds(0.3);
    sound->Play();
    audio.RenderSeconds(0.45);
    // Restarted at 0.3 s, the sound ends at 0.8 s, so at 0.75 s it must still be playing.
    EXPECT_TRUE(sound->IsPlaying()); // a sound that ran on would have ended at 0.5 s
    audio.RenderSeconds(0.1);
    EXPECT_FALSE(sound->IsPlaying());
    // One voice per sound: the second start replaces the first, it does not double it.
    const auto heard = Left(audio.Captured());
    EXPECT_NEAR(LastAudible(heard), 0.8 * Rate(), 30);
    // A doubled voice would peak near 1.0, not 0.5.
    EXPECT_NEAR(Peak(heard), 0.5f, 0.01f);
}

TEST_F(SoundTest, TwoSoundsPlayTogether)
{
    auto a = Tone(0.5), b = Tone(0.3);
    ASSERT_TRUE(a && b);
    a->Play();
    b->Play();
    const auto heard = Left(audio.RenderSeconds(0.6));
    // Where both play, their peaks add to about 1.0; between 0.35 s and 0.45 s only the longer one
    // sounds.
    EXPECT_GT(Peak(heard), 0.9f); // the same tone twice, in phase
    EXPECT_NEAR(PeakBetween(heard, Rate() * 0.35, Rate() * 0.45), 0.5f, 0.01f);
}

TEST_F(SoundTest, ReleasingAPlayingSoundSilencesIt)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    sound->Play();
    audio.RenderSeconds(0.1);
    // Dropping the last reference to a playing sound stops its voice at once.
    sound = nullptr;
    EXPECT_EQ(Peak(audio.RenderSeconds(0.1)), 0.0f);
}

} // namespace
