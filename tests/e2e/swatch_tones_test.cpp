// The real program on its own X server, a child clicking swatches at a steady pace: every click's
// tone is heard in the captured sound, at the tone timer's first or second tick after the click.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"
#include "support/AudioProbe.h"

namespace {

using namespace e2e;

constexpr int kHoldMs = 80;
constexpr int kTickMs = 100;

// Clicks the swatches one after another, the releases `spacingMs` apart, in one xdotool run so that
// the spacing is kept. The first release comes about `kHoldMs` after the run starts.
void ClickSwatches(const DesktopSession& s, const std::vector<int>& swatches, int spacingMs)
{
    QStringList args;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const QPoint p = s.At(SwatchCentre(swatches[i]));
        if (i > 0)
            args << "sleep" << QString::number((spacingMs - kHoldMs) / 1000.0);
        args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "mousedown" << "1" << "sleep"
             << QString::number(kHoldMs / 1000.0) << "mouseup" << "1";
    }
    s.desktop.Run("xdotool", args, 30000);
}

TEST(SwatchTones, TwelveClicksGiveTwelveNotesAtAnySpacingFrom150To400ms)
{
    DesktopSession s(QSize(1280, 1024), WindowManager::None);
    ASSERT_TRUE(s.colouring);
    RunningProgram& program = s.program;
    ASSERT_TRUE(program.WaitForSilence(300)) << "the start sound did not end";

    // Twelve swatches whose notes lie far apart (and off each other's octaves and fifths) for four
    // clicks on, so that each note can be heard apart from those still ringing.
    const std::vector<int> swatches = {19, 16, 5, 12, 1, 20, 9, 17, 6, 13, 2, 10};
    for (int spacing : {150, 175, 200, 225, 250, 300, 400}) {
        SCOPED_TRACE("clicks " + std::to_string(spacing) + " ms apart");
        const double start = program.AudioClockMs();
        ClickSwatches(s, swatches, spacing);
        const double lastRelease = start + kHoldMs + double(swatches.size() - 1) * spacing;
        ASSERT_TRUE(program.WaitForAudio(lastRelease + 3 * kTickMs + 200));
        ASSERT_TRUE(program.WaitForSilence(300));

        // Release k lies where the xdotool run put it, give or take the run's start and the sound's
        // way out to the capture: each note may come that much (150 ms) later than the second tick.
        const auto mono = audiotest::Left(program.Audio().Samples());
        int heard = 0;
        for (std::size_t k = 0; k < swatches.size(); ++k) {
            const int note = 90 - 2 * swatches[k];
            const double release = start + kHoldMs + double(k) * spacing;
            const double onset = audiotest::NoteOnsetMs(mono, CapturedAudio::kRate, note, release - 40,
                release + 2 * kTickMs + 150);
            heard += onset >= 0;
            EXPECT_GE(onset, 0) << "swatch " << swatches[k] << " (note " << note << "), release " << k
                                << ": not heard by the second tick after it";
        }
        EXPECT_EQ(heard, int(swatches.size()));
    }
}

} // namespace
