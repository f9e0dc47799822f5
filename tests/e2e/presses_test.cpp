// Every press is a press: taps on one spot in quick succession, which the desktop reports as
// double-clicks, each act as a click of their own.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(EveryPress, QuickTapsEachActAsAClick)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, window] = s;
    auto at = [&](QPoint p) { return s.At(p); };
    ASSERT_TRUE(program.WaitForSilence()) << "the start sound did not end";

    // Each tap sounds its note: a swatch's own tone, or the page's tone. Taps are 300 ms apart
    // (a double-click for the desktop); each note starts after its tap is let go, within 400 ms
    // (the tone timer's 100 ms, the device's buffers and xdotool's own start included).
    const struct {
        const char* what;
        QPoint at;
        int taps;
    } cases[] = {{"swatch 7", SwatchCentre(7), 4}, {"one spot of the page", PagePoint(600, 450), 2}};
    for (const auto& c : cases) {
        const double start = program.AudioClockMs();
        desktop.Click(at(c.at), c.taps, 300);
        ASSERT_TRUE(program.WaitForAudio(program.AudioClockMs() + 600));
        const auto onsets = program.Audio().Onsets(start);
        EXPECT_EQ(onsets.size(), std::size_t(c.taps)) << c.what;
        for (int i = 0; i < c.taps && i < int(onsets.size()); ++i) {
            const double release = start + 50 + 300 * i + 80;
            EXPECT_GE(onsets[i], release) << c.what << ", tap " << i + 1;
            EXPECT_LE(onsets[i], release + 400) << c.what << ", tap " << i + 1;
        }
    }

    // Tap a region red, darken, tap the same spot again at once: the region takes the new colour.
    desktop.Click(at(SwatchCentre(1)));
    Pause(200);
    const QPoint region = at(PagePoint(200, 450));
    desktop.Click(region);
    desktop.Key("d");
    desktop.Click(region);
    Pause(300);
    const QImage shot = desktop.Screenshot();
    EXPECT_EQ(shot.pixel(at(kCircle)) & 0xFFFFFF, 0xFA0A0Au) << "the circle shows the darker red";
    EXPECT_EQ(shot.pixel(region) & 0xFFFFFF, 0xFA0A0Au) << "the region took the darker red";

    // A double-click on the circle leaves its hint open.
    desktop.Click(at(kCircle), 2, 150);
    Pause(1000);
    EXPECT_EQ(Hints(program).size(), 1u) << "the hint of the circle is open";
}

} // namespace
