// The tone player: a note marked by mPlayTone sounds on the timer's first tick and the range
// 50..90 falls silent on the next; rendered offline and listened to.

#include <algorithm>

#include <QTest>

#include "classlib/testing/ManualTimerClock.h"
#include "classlib/testing/OfflineAudio.h"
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
    // The next tick sounds note 76, and the one after stops the timer.
    void TicksSoundNote76ThenStop()
    {
        TickToneTimer(1);
        const auto note = Listen(0.1);
        ASSERT_GT(audiotest::Peak(note), 0.02f);
        EXPECT_NEAR(audiotest::Cents(audiotest::PitchHz(note, Rate(), 400, 1000), kE5), 0, 10);
        TickToneTimer(1);
        EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    }
    static constexpr double kE5 = 659.255; // note 76, in Hz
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
    EXPECT_NEAR(audiotest::Cents(audiotest::PitchHz(note, Rate(), 400, 1000), kE5), 0, 10);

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

// A click handled in one of the silencing pass's turns to the event loop: its tone is not lost
// when the pass then stops the timer, but sounds at the next tick.
TEST_F(TonePlayer, AToneAskedForDuringTheSilencingPassSoundsAtTheNextTick)
{
    ManualTimerClock clock; // only the ticks given here: the pass's turns run no tick of their own
    SettleStartSound();
    Click(w->Swatch(1), 5, 16);
    TickToneTimer(1); // note 88 sounds
    int turns = 0;
    Services().yieldHook = [&] {
        if (++turns == 10)
            Click(w->Swatch(7), 5, 16); // note 76
    };
    TickToneTimer(1); // the silencing pass, with the click in its tenth turn
    EXPECT_EQ(turns, 41);
    EXPECT_TRUE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 2) << "the timer stopped with a tone pending";
    Listen(1.0); // note 88's release

    TicksSoundNote76ThenStop();
    EXPECT_FALSE(mGlobals::bPlay);
}

// A child clicking swatches at a steady pace, on a clock the test moves: the timers' clock, the
// offline audio and the clicks go on together a millisecond at a time, also inside the silencing
// pass's turns to the event loop (a turn of the running program takes about a millisecond).
class ChildAtTheSwatches : public TonePlayer, public testing::WithParamInterface<int> {
protected:
    struct SwatchClick {
        double at;
        int swatch;
    };
    void Step()
    {
        audio->Render(Rate() / 1000);
        clock_->Advance(1);
        while (next_ < clicks_.size() && clicks_[next_].at <= clock_->Now())
            Click(w->Swatch(clicks_[next_++].swatch), 5, 16);
    }
    // Plays the clicks to the end of their tones: the sound from the clock's start, and the tone
    // timer's ticks on the clock.
    std::vector<float> Play(std::vector<SwatchClick> clicks, std::vector<double>& ticks)
    {
        clicks_ = std::move(clicks);
        next_ = 0;
        clock_ = std::make_unique<ManualTimerClock>();
        const std::size_t start = audio->FramesRendered();
        Services().yieldHook = [this] { Step(); };
        while (next_ < clicks_.size() || w->ToneTimer()->Mode() != 0)
            Step();
        for (int i = 0; i < 100; ++i)
            Step();
        Services().yieldHook = nullptr;
        ticks = clock_->TicksOf(*w->ToneTimer());
        clock_.reset();
        const auto all = Left(audio->Captured());
        return std::vector<float>(all.begin() + long(start), all.end());
    }
    std::unique_ptr<ManualTimerClock> clock_;
    std::vector<SwatchClick> clicks_;
    std::size_t next_ = 0;
};

TEST_P(ChildAtTheSwatches, EveryClickIsHeardAtTheFirstOrSecondTickAfterIt)
{
    SettleStartSound();
    const int spacing = GetParam();
    // Twelve swatches whose notes lie far apart (and off each other's octaves and fifths) for four
    // clicks on, so that each can be heard apart from those still ringing.
    const int swatches[12] = {19, 16, 5, 12, 1, 20, 9, 17, 6, 13, 2, 10};
    std::vector<SwatchClick> clicks;
    for (int i = 0; i < 12; ++i)
        clicks.push_back({10.0 + i * spacing, swatches[i]});
    std::vector<double> ticks;
    const auto mono = Play(clicks, ticks);

    int heard = 0;
    for (const auto& c : clicks) {
        const int note = 90 - 2 * c.swatch;
        auto after = std::upper_bound(ticks.begin(), ticks.end(), c.at);
        bool struck = false;
        for (int k = 0; k < 2 && after != ticks.end(); ++k, ++after)
            struck = struck || audiotest::NoteStartsAt(mono, Rate(), *after, note);
        heard += struck;
        EXPECT_TRUE(struck) << "swatch " << c.swatch << " clicked at " << c.at << " ms: note " << note
                            << " not heard at the first or second tick after it";
    }
    EXPECT_EQ(heard, 12);
}

INSTANTIATE_TEST_SUITE_P(Spacings, ChildAtTheSwatches,
    testing::Values(150, 175, 200, 215, 230, 245, 260, 300, 350, 400),
    [](const auto& info) { return std::to_string(info.param) + "ms"; });

// The tone routines reach the colouring window through its accessor, which makes the window when
// there is none.
class TonePlayerWithoutWindow : public TonePlayer {
protected:
    TonePlayerWithoutWindow() { openInSetUp = false; }
};

TEST_F(TonePlayerWithoutWindow, ATonePlaysOnAColouringWindowMadeForIt)
{
    ASSERT_FALSE(GetImplicitWindow<hueberry::wColoringPages>());
    mGlobals::iTone = 76;
    mGlobals::mPlayTone();
    w = GetImplicitWindow<hueberry::wColoringPages>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 2);
    EXPECT_EQ(w->NotePlayer1()->Instrument(), 9);
    SettleStartSound();

    TicksSoundNote76ThenStop();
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
