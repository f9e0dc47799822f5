// The real program on its own X server: a page coloured with two clicks, read back from the
// screen, and Ctrl+Q typed into the window.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/ProgramWindows.h"
#include "support/FixturePages.h"

namespace {

using namespace e2e;

TEST(RealWindow, ColoursAPageAndQuitsWithCtrlQ)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring) << "no window titled Hueberry";
    auto& desktop = s.desktop;
    auto at = [&](int x, int y) { return s.At({x, y}); };

    desktop.Click(at(822 + 20, 7 + 16)); // swatch 1, red
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    desktop.Click(at(12 + 600, 10 + 450)); // the bottom-right region of the page
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const QImage shot = desktop.Screenshot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(at(12 + 600, 10 + 450)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(at(12 + 200, 10 + 450)) & 0xFFFFFF, 0xFFFFFFu) << "another region stays white";
    EXPECT_EQ(shot.pixel(at(854, 656)) & 0xFFFFFF, 0xFF0000u) << "the circle shows the selected colour";
    EXPECT_EQ(shot.pixel(at(12 + fixture::kCrossLeft + 4, 10 + 100)) & 0xFFFFFF, 0u) << "the outline stays black";

    desktop.Key("ctrl+q");
    const ProgramExit exit = s.program.WaitForExit();
    ASSERT_TRUE(exit.exited) << "Ctrl+Q did not quit";
    EXPECT_FALSE(exit.crashed);
    EXPECT_EQ(exit.code, 0);
}

} // namespace
