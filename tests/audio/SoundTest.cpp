// Sound effects, heard through the offline output: what plays, how loud, and for how long.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/AudioProbe.h"
#include "classlib/audio/OfflineAudio.h"
#include "classlib/audio/Sound.h"

namespace {

using classlib::Ref;
using classlib::Sound;
using classlib::audio::OfflineAudio;
using namespace audiotest;

// Each test gets a fresh scratch folder and offline output; audio is declared after dir, so it is
// destroyed first.
class SoundTest : public ::testing::Test {
protected:
    // A half-second 1 kHz tone at 44.1 kHz: the mixer runs at another rate, so it is resampled.
    Ref<Sound> Tone(double seconds = 0.5, int channels = 1)
    {
        // Seconds and channels are part of the name, so tones of different lengths in one test
        // (0.5 and 0.3) do not overwrite each other.
        const std::string path = dir.File("tone" + std::to_string(seconds) + "-" + std::to_string(channels) + ".wav");
        WriteTone(path, 44100, channels, seconds, 1000, 0.5);
        return Sound::Open(path);
    }

    // Frame counts are compared against this rate, not the 44100 Hz the tone was written at.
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
        // 0.5 s becomes about Rate()/2 frames after resampling; 2 frames of slack cover rounding.
        EXPECT_NEAR(sound->Frames(), Rate() / 2, 2);
        EXPECT_EQ(sound->Volume(), 100);
        sound->Play();
        // Rendering 0.6 s covers the whole 0.5 s sound plus its end.
        const auto left = Left(audio.RenderSeconds(0.6));
        EXPECT_NEAR(Peak(left), 0.5f, 0.01f);
        // The first 1000 frames are skipped, and the pitch must stay within 0.5 Hz of 1 kHz
        // through the resampler, for mono and stereo alike.
        EXPECT_NEAR(PitchHz(std::vector<float>(left.begin() + 1000, left.begin() + 20000), Rate(), 500, 2000), 1000.0,
            0.5);
    }
}

TEST_F(SoundTest, OpenGivesNilForWhatIsNotASound)
{
    WriteTone(dir.File("good.wav"), 44100, 1, 0.5, 440, 0.5);
    const auto size = std::filesystem::file_size(dir.File("good.wav"));
    std::filesystem::copy_file(dir.File("good.wav"), dir.File("cut-in-header.wav"));
    // 30 bytes cuts inside the first 44 bytes, which these tests treat as the header.
    std::filesystem::resize_file(dir.File("cut-in-header.wav"), 30);
    std::filesystem::copy_file(dir.File("good.wav"), dir.File("header-only.wav"));
    // Header kept but no samples: Open must refuse this too.
    std::filesystem::resize_file(dir.File("header-only.wav"), 44);
    std::ofstream(dir.File("text.wav")) << "This is not a sound, only some words in a file.\n";
    std::ofstream(dir.File("empty.wav"));
    std::ofstream(dir.File("picture.bmp"), std::ios::binary) << std::string("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14)
                                                             << std::string(4096, '\x7f');
    // Guards the cases above: good.wav must be longer than 44 bytes for the cut files to lack
    // samples.
    ASSERT_GT(size, 44u);

    const char* cases[] = {"missing.wav", "cut-in-header.wav", "header-only.wav", "text.wav", "empty.wav",
        "picture.bmp"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Sound::Open(dir.File(name)));
    }
    EXPECT_FALSE(Sound::Open(dir.File("")));
}

TEST_F(SoundTest, FileCutInsideItsSamplesPlaysWhatItHolds)
{
    WriteTone(dir.File("cut.wav"), 48000, 1, 1.0, 440, 0.5);
    // 16-bit mono is 2 bytes a frame, so 44 + 24000 bytes keeps 12000 of the 48000 frames.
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
    // Exactly zero: an unplayed sound adds nothing at all to the mix.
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
    // Volume is clamped to 0..100 on read-back (150 gives 100, -5 gives 0) and scales the
    // amplitude linearly.
    const Case cases[] = {{100, 100, 1.0f}, {50, 50, 0.5f}, {25, 25, 0.25f}, {0, 0, 0.0f}, {150, 100, 1.0f},
        {-5, 0, 0.0f}};
    sound->Play();
    // Full-volume peak as reference; each case restarts the sound and divides its peak by this.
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
    // The boundary is exact: after frames-1 mixed frames the sound still plays, and the final
    // frame ends it.
    audio.Render(frames - 1);
    EXPECT_TRUE(sound->IsPlaying());
    audio.Render(1);
    EXPECT_FALSE(sound->IsPlaying());
    const auto heard = Left(audio.Captured());
    // Captured holds both renders, so the last audible frame should land within 30 of the sound's
    // end.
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
    // Restarting at 0.3 s moves the end to 0.3 + 0.5 = 0.8 s; at 0.75 s it still plays, at 0.85 s
    // it has stopped.
    EXPECT_TRUE(sound->IsPlaying()); // a sound that ran on would have ended at 0.5 s
    audio.RenderSeconds(0.1);
    EXPECT_FALSE(sound->IsPlaying());
    // One voice per sound: the second start replaces the first, it does not double it.
    const auto heard = Left(audio.Captured());
    EXPECT_NEAR(LastAudible(heard), 0.8 * Rate(), 30);
    // A doubled voice would have peaked near 1.0 instead of 0.5.
    EXPECT_NEAR(Peak(heard), 0.5f, 0.01f);
}

TEST_F(SoundTest, TwoSoundsPlayTogether)
{
    auto a = Tone(0.5), b = Tone(0.3);
    ASSERT_TRUE(a && b);
    a->Play();
    b->Play();
    const auto heard = Left(audio.RenderSeconds(0.6));
    EXPECT_GT(Peak(heard), 0.9f); // the same tone twice, in phase
    // Between 0.35 and 0.45 s the 0.3 s tone has ended, so only the first sounds, back at 0.5.
    EXPECT_NEAR(PeakBetween(heard, Rate() * 0.35, Rate() * 0.45), 0.5f, 0.01f);
}

TEST_F(SoundTest, ReleasingAPlayingSoundSilencesIt)
{
    auto sound = Tone();
    ASSERT_TRUE(sound);
    sound->Play();
    audio.RenderSeconds(0.1);
    // Dropping the last reference mid-play must silence the very next render.
    sound = nullptr;
    EXPECT_EQ(Peak(audio.RenderSeconds(0.1)), 0.0f);
}

} // namespace
