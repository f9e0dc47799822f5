// Notes asked for while the soundfont is still loading (it loads on a thread of its own, so the
// caller never waits): they are kept and played in order once it has loaded, and stopping drops
// them. Each case uses a synthesizer of its own, loaded afresh.
#include <gtest/gtest.h>

#include <atomic>

#include "support/AudioProbe.h"
#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/Mixer.h"
#include "classlib/audio/NoteSynth.h"

namespace {

using classlib::audio::kMixRate;
using classlib::audio::Mixer;
using classlib::audio::NoteSynth;
using namespace audiotest;

constexpr int kCelesta = 8; // General MIDI program 9, counted from 0
constexpr int kChurchOrgan = 19; // General MIDI program 20: holds its level as long as the note is held
constexpr float kSilence = 1e-4f;

class NoteLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (classlib::audio::FindGeneralMidiSoundfont().empty())
            GTEST_SKIP() << "the General MIDI soundfont is not installed";
        mixer.AddSource(&synth);
    }
    std::vector<float> Render(double seconds)
    {
        std::vector<float> out(static_cast<std::size_t>(seconds * kMixRate) * 2);
        mixer.Render(out.data(), static_cast<int>(out.size() / 2));
        return Left(out);
    }

    std::atomic<int> wakes{0};
    NoteSynth synth{kMixRate, [this] { ++wakes; }};
    Mixer mixer{kMixRate};
};

TEST_F(NoteLoadingTest, NoteAskedForWhileLoadingPlaysOnceLoaded)
{
    synth.PlayNote(0, kCelesta, 76, 127);
    // Kept, not played: the soundfont takes far longer to load than this call to return.
    EXPECT_FALSE(synth.IsActive());
    ASSERT_TRUE(synth.Load());
    EXPECT_EQ(wakes, 1) << "the output is woken for the note";
    const auto heard = Render(0.3);
    EXPECT_LE(FirstAudible(heard, kSilence), 480);
    EXPECT_NEAR(Cents(PitchHz(std::vector<float>(heard.begin() + 2400, heard.end()), kMixRate, 200, 2000), 659.255),
        0.0, 8.0);
}

TEST_F(NoteLoadingTest, KeptNotesPlayInTheOrderAskedFor)
{
    // On and off while loading: nothing is left sounding.
    synth.PlayNote(0, kCelesta, 76, 127);
    synth.PlayNote(0, kCelesta, 76, 0);
    synth.WaitUntilLoaded();
    const auto released = Render(1.0);
    // Off and then on: the note sounds.
    synth.PlayNote(1, kCelesta, 72, 0);
    synth.PlayNote(1, kCelesta, 72, 127);
    const auto held = Render(1.0);
    const auto late = [](const std::vector<float>& s) { return PeakBetween(s, s.size() * 8 / 10, s.size()); };
    EXPECT_GT(late(held), 0.01f);
    EXPECT_LT(late(released), 0.3f * late(held));
}

TEST_F(NoteLoadingTest, StoppingWhileLoadingDropsTheKeptNotes)
{
    synth.PlayNote(0, kCelesta, 76, 127);
    synth.PlayNote(2, kCelesta, 79, 127);
    synth.StopAll();
    synth.WaitUntilLoaded();
    EXPECT_EQ(wakes, 0);
    EXPECT_LT(Peak(Render(0.3)), kSilence);

    NoteSynth other(kMixRate, {});
    other.PlayNote(3, kCelesta, 76, 127);
    other.ReleaseChannel(3); // its player goes while loading
    other.WaitUntilLoaded();
    EXPECT_FALSE(other.IsActive());
}

TEST_F(NoteLoadingTest, PrepareLoadsWithoutPlaying)
{
    synth.Prepare();
    synth.Prepare();
    ASSERT_TRUE(synth.Load());
    EXPECT_EQ(wakes, 0);
    EXPECT_LT(Peak(Render(0.2)), kSilence);
    synth.PlayNote(0, kCelesta, 76, 127); // loaded: straight into the mix
    EXPECT_TRUE(synth.IsActive());
}

// Prepare with a channel's program chooses it while loading; whatever was prepared, each note
// sounds with its own program: a struck celesta dies away while an organ note holds.
TEST_F(NoteLoadingTest, EachNoteSoundsWithItsOwnProgramWhateverWasPrepared)
{
    struct Case {
        int prepared, played;
        bool holds;
    };
    const Case cases[] = {
        {kChurchOrgan, kChurchOrgan, true},
        {kCelesta, kCelesta, false},
        {kChurchOrgan, kCelesta, false},
        {kCelesta, kChurchOrgan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("prepared " + std::to_string(c.prepared) + ", played " + std::to_string(c.played));
        NoteSynth notes(kMixRate, {});
        Mixer out(kMixRate);
        out.AddSource(&notes);
        notes.Prepare(4, c.prepared);
        ASSERT_TRUE(notes.Load());
        notes.PlayNote(4, c.played, 60, 127);
        std::vector<float> stereo(static_cast<std::size_t>(1.5 * kMixRate) * 2);
        out.Render(stereo.data(), static_cast<int>(stereo.size() / 2));
        const auto heard = Left(stereo);
        const float early = PeakBetween(heard, kMixRate / 20, kMixRate / 4);
        const float late = PeakBetween(heard, kMixRate * 5 / 4, kMixRate * 3 / 2);
        ASSERT_GT(early, 0.01f);
        if (c.holds)
            EXPECT_GT(late, 0.5f * early);
        else
            EXPECT_LT(late, 0.25f * early);
    }
}

} // namespace
