// Where the keyboard focus goes and which window is in front, with a window manager and without one
// (a kiosk that starts only the X server and the program): when a hint closes, the keys and the
// menu shortcuts reach the colouring window wherever the pointer is, and a click on a window that
// another covers brings it in front.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

// Each case runs without a window manager and with openbox.
class FocusAndStacking : public testing::TestWithParam<WindowManager> {};

unsigned CircleColour(const DesktopSession& s) { return s.desktop.Screenshot().pixel(s.At(kCircle)) & 0xFFFFFF; }

TEST_P(FocusAndStacking, TheKeysComeBackWhenAHintCloses)
{
    DesktopSession s({1280, 1024}, GetParam());
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    const QPoint offTheWindows(4, 4);
    ASSERT_FALSE(colouring->FrameRect().contains(offTheWindows));

    const struct {
        const char* how;
        bool byReturn;
    } closings[] = {{"closed by OK", false}, {"closed by Return", true}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        desktop.Click(s.At(SwatchCentre(1))); // red
        ASSERT_TRUE(WaitUntil([&] { return CircleColour(s) == 0xFF0000u; }, 3000));
        desktop.Click(s.At(kDarkerLabel));
        const auto hint = WaitForHint(program);
        ASSERT_TRUE(hint) << "the \"D\" hint did not open";
        ASSERT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == hint->id; }, 3000)) << "not in front";
        if (closing.byReturn)
            desktop.Key("Return");
        else
            desktop.Click(HintOk(*hint));
        ASSERT_TRUE(WaitUntil([&] { return Hints(s.program).empty(); }, 3000)) << "the hint stayed open";
        EXPECT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == s.colouring->id; }, 3000))
            << "the focus went to " << desktop.FocusedWindow().toStdString();

        desktop.Run("xdotool", {"mousemove", QString::number(offTheWindows.x()), QString::number(offTheWindows.y())});
        desktop.Key("d");
        EXPECT_TRUE(WaitUntil([&] { return CircleColour(s) == 0xFA0A0Au; }, 1500)) << "\"d\" did not darken the red";
        desktop.Key("ctrl+p"); // printing is not enabled: the printing hint
        EXPECT_TRUE(WaitUntil([&] { return PrintHints(s.program) == 1; }, 3000)) << "Ctrl+P showed nothing";
        if (const auto print = WaitForHint(program, 0)) {
            ASSERT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == print->id; }, 3000));
            desktop.Key("Return");
            ASSERT_TRUE(WaitUntil([&] { return PrintHints(s.program) == 0; }, 3000));
        }
    }
}

TEST_P(FocusAndStacking, AClickOnTheColouringWindowBringsItInFront)
{
    DesktopSession s({1280, 1024}, GetParam());
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    for (const auto& row : kHelpMenuWindows) {
        SCOPED_TRACE(row.item);
        const auto other = BringToFront(desktop, program, *colouring, row.front);
        ASSERT_TRUE(other);
        ASSERT_TRUE(WaitUntil([&] { return s.desktop.StackingOrder(s.program.Pid()).value(0) == other->id; }, 3000))
            << "not in front when shown";

        // A swatch of the palette that no other window covers.
        std::optional<QPoint> swatch;
        for (int n = 1; n <= 20 && !swatch; ++n) {
            const QPoint p = s.At(SwatchCentre(n));
            bool covered = false;
            for (const auto& w : program.Windows())
                covered = covered || (w.id != colouring->id && w.FrameRect().contains(p));
            if (!covered)
                swatch = p;
        }
        ASSERT_TRUE(swatch) << "the whole palette is covered";
        desktop.Click(*swatch);
        const auto inFront = [&] { return s.desktop.StackingOrder(s.program.Pid()).value(0) == s.colouring->id; };
        EXPECT_TRUE(WaitUntil(inFront, 3000))
            << "the colouring window stayed behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, FocusAndStacking, testing::Values(WindowManager::None, WindowManager::Openbox),
    [](const testing::TestParamInfo<WindowManager>& info) {
        return info.param == WindowManager::None ? "NoWindowManager" : "Openbox";
    });

} // namespace
