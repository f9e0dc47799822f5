// The tone player: a note marked by mPlayTone sounds on the timer's first tick and the range
// 50..90 falls silent on the next; rendered offline and listened to.

#include <QTest>

#include "support/AudioProbe.h"
#include "support/ColouringFixture.h"

using namespace classlib;
using audiotest::Left;

namespace {

class TonePlayer : public ColouringFixture {
protected:
    std::vector<float> Listen(double seconds) { return Left(audio->RenderSeconds(seconds)); }
    int Rate() const { return audio::OfflineAudio::SampleRate(); }
    void SettleStartSound() { audio->RenderSeconds(2.0); } // the window's start sound has played out
};

TEST_F(TonePlayer, FirstTickSoundsTheNoteOnInstrumentNineSecondSilences)
{
    SettleStartSound();
    mGlobals::iTone = 76;
    mGlobals::mPlayTone();
    EXPECT_TRUE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 2);
    EXPECT_EQ(w->ToneTimer()->Period(), 100);
    EXPECT_EQ(w->NotePlayer1()->Instrument(), 9); // designed as 12; every tone plays on 9
    EXPECT_LT(audiotest::Peak(Listen(0.1)), 1e-3f) << "sounded before the first tick";

    TickToneTimer(1);
    EXPECT_FALSE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 2);
    const auto note = Listen(0.1);
    ASSERT_GT(audiotest::Peak(note), 0.02f);
    EXPECT_NEAR(audiotest::Cents(audiotest::PitchHz(note, Rate(), 400, 1000), 659.255), 0, 10);

    TickToneTimer(1);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    Listen(1.0); // the release
    EXPECT_LT(audiotest::Peak(Listen(0.2)), 1e-3f) << "the note was not silenced";
}

TEST_F(TonePlayer, TwoCallsBeforeATickGiveOneNoteAtTheToneOfTheTick)
{
    SettleStartSound();
    mGlobals::iTone = 60;
    mGlobals::mPlayTone();
    mGlobals::iTone = 72;
    mGlobals::mPlayTone();
    TickToneTimer(1);
    const auto note = Listen(0.15);
    EXPECT_NEAR(audiotest::Cents(audiotest::PitchHz(note, Rate(), 300, 800), 523.251), 0, 10);
    TickToneTimer(1);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
}

TEST_F(TonePlayer, WithSoundOffNothingChanges)
{
    mGlobals::bSoundOn = false;
    mGlobals::iTone = 70;
    mGlobals::mPlayTone();
    EXPECT_FALSE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    EXPECT_EQ(w->NotePlayer1()->Instrument(), 12);
}

TEST_F(TonePlayer, SoundSwitchedOffBeforeTheTickPlaysNothingButStillStops)
{
    SettleStartSound();
    mGlobals::iTone = 70;
    mGlobals::mPlayTone();
    mGlobals::bSoundOn = false;
    TickToneTimer(1);
    EXPECT_FALSE(mGlobals::bPlay);
    EXPECT_LT(audiotest::Peak(Listen(0.2)), 1e-3f);
    TickToneTimer(1);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
}

TEST_F(TonePlayer, TheTimerRunsOnTheEventLoop)
{
    mGlobals::iTone = 70;
    mGlobals::mPlayTone();
    // Two ticks of 100 ms, then the timer stops by itself.
    for (int i = 0; i < 100 && w->ToneTimer()->Mode() != 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    EXPECT_FALSE(mGlobals::bPlay);
}

TEST(RandomTone, ClimbsFrom50To90ThenStartsAgain)
{
    const struct {
        int from;
        int to;
    } steps[] = {{0, 50}, {49, 50}, {50, 51}, {89, 90}, {90, 50}, {91, 50}, {-7, 50}};
    const bool sound = mGlobals::bSoundOn;
    mGlobals::bSoundOn = false; // the step itself, without a window to play it
    for (const auto& s : steps) {
        mGlobals::iTone = s.from;
        mGlobals::mRandomTone();
        EXPECT_EQ(mGlobals::iTone, s.to) << "from " << s.from;
    }
    mGlobals::bSoundOn = sound;
}

} // namespace
