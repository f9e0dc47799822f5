// The note player, heard through the offline output: General MIDI notes from the soundfont.
#include <gtest/gtest.h>

#include "support/AudioProbe.h"
#include "classlib/audio/NoteSynth.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/core/Ref.h"
#include "classlib/designer/DesignerRecord.h"
#include "classlib/ui/NotePlayer.h"

namespace {

using classlib::New;
using classlib::NotePlayer;
using classlib::audio::OfflineAudio;
using namespace audiotest;

constexpr float kSilence = 1e-4f;
constexpr double kE5 = 659.255; // note 76
// The soundfont's own tuning puts some notes a few cents sharp; a wrong note is 100 cents off.
constexpr double kCentsTolerance = 8.0;

class NotePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (classlib::audio::FindGeneralMidiSoundfont().empty())
            GTEST_SKIP() << "the General MIDI soundfont is not installed";
        player->SetInstrument(9);
    }
    static int Rate() { return OfflineAudio::SampleRate(); }

    OfflineAudio audio;
    classlib::Ref<NotePlayer> player = New<NotePlayer>();
};

TEST_F(NotePlayerTest, NothingSoundsBeforePlayNote)
{
    EXPECT_LT(Peak(audio.RenderSeconds(0.3)), kSilence);
}

TEST_F(NotePlayerTest, CelestaNote76SoundsAt659Hz)
{
    player->PlayNote(76, 127);
    const auto left = Left(audio.RenderSeconds(0.5));
    // Starts within one device buffer and is plainly audible.
    EXPECT_LE(FirstAudible(left, kSilence), 480);
    EXPECT_GT(Peak(left), 0.1f);
    const std::vector<float> steady(left.begin() + Rate() / 20, left.begin() + Rate() * 9 / 20);
    const double hz = PitchHz(steady, Rate(), 200, 2000);
    EXPECT_NEAR(Cents(hz, kE5), 0.0, kCentsTolerance) << hz << " Hz";
}

TEST_F(NotePlayerTest, InstrumentChangesTheSoundNotThePitch)
{
    player->PlayNote(76, 127);
    const auto celesta = Left(audio.RenderSeconds(0.4));
    player->PlayNote(76, 0);
    audio.RenderSeconds(3);
    player->SetInstrument(12);
    player->PlayNote(76, 127);
    const auto vibraphone = Left(audio.RenderSeconds(0.4));
    const std::vector<float> a(celesta.begin() + 2400, celesta.end()), b(vibraphone.begin() + 2400, vibraphone.end());
    EXPECT_NEAR(Cents(PitchHz(b, Rate(), 200, 2000), kE5), 0.0, kCentsTolerance);
    EXPECT_NE(a, b);
}

TEST_F(NotePlayerTest, VelocityZeroEndsTheNote)
{
    // The same note held, for comparison: a celesta dies away by itself, only more slowly.
    player->PlayNote(76, 127);
    const auto held = Left(audio.RenderSeconds(1.0));
    audio.RenderSeconds(5.0); // let it ring out

    player->PlayNote(76, 127);
    audio.RenderSeconds(0.1);
    player->PlayNote(76, 0);
    const auto released = Left(audio.RenderSeconds(0.9));
    // Compared from 0.9 s to 1 s after the note started.
    const auto from = static_cast<std::size_t>(Rate() * 0.9), to = static_cast<std::size_t>(Rate() * 1.0);
    const float heldLevel = PeakBetween(held, from, to);
    ASSERT_GT(heldLevel, 0.01f);
    EXPECT_LT(PeakBetween(released, from - Rate() / 10, to - Rate() / 10), 0.3f * heldLevel);
    // Within a few seconds it is gone altogether.
    audio.RenderSeconds(3.0);
    EXPECT_EQ(Peak(audio.RenderSeconds(0.2)), 0.0f);
}

TEST_F(NotePlayerTest, NoteOffForOtherNotesLeavesTheNoteSounding)
{
    player->PlayNote(76, 127);
    audio.RenderSeconds(0.05);
    for (int n = 50; n <= 90; ++n)
        if (n != 76)
            player->PlayNote(n, 0);
    EXPECT_GT(Peak(Left(audio.RenderSeconds(0.2))), 0.01f);
}

TEST_F(NotePlayerTest, InstrumentIsKeptWithinGeneralMidi)
{
    const std::pair<int, int> cases[] = {{1, 1}, {12, 12}, {128, 128}, {0, 1}, {129, 128}, {-3, 1}};
    for (auto [given, kept] : cases) {
        player->SetInstrument(given);
        EXPECT_EQ(player->Instrument(), kept) << given;
    }
}

TEST_F(NotePlayerTest, TakesItsInstrumentFromTheDesignerRecord)
{
    auto designed = New<NotePlayer>();
    designed->SetProperties(classlib::DesignerRecord().Text("Name", "NotePlayer1").Int("Instrument", 12));
    EXPECT_EQ(designed->Name(), "NotePlayer1");
    EXPECT_EQ(designed->Instrument(), 12);
    EXPECT_STREQ(designed->ClassName(), "NotePlayer");
    EXPECT_THROW(designed->SetProperties(classlib::DesignerRecord().Int("Period", 100)), classlib::DesignerRecordError);
}

} // namespace
