// Where the keyboard focus goes and which window is in front, with a window manager and without one
// (a kiosk that starts only the X server and the program): when a hint closes, the keys and the
// menu shortcuts reach the colouring window wherever the pointer is, and a click on a window that
// another covers brings it in front.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

constexpr WindowManager kManagers[] = {WindowManager::None, WindowManager::Openbox};

const char* Named(WindowManager manager) { return manager == WindowManager::None ? "no window manager" : "openbox"; }

unsigned CircleColour(const DesktopSession& s) { return s.desktop.Screenshot().pixel(s.At(kCircle)) & 0xFFFFFF; }

int PrintHints(const RunningProgram& program)
{
    int n = 0;
    for (const auto& w : program.Windows())
        n += IsPrintHint(w);
    return n;
}

TEST(FocusAndStacking, TheKeysComeBackWhenAHintCloses)
{
    for (const auto manager : kManagers) {
        SCOPED_TRACE(Named(manager));
        DesktopSession s({1280, 1024}, manager);
        ASSERT_TRUE(s.colouring);
        Desktop& desktop = s.desktop;
        RunningProgram& program = s.program;
        auto& colouring = s.colouring;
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
            ASSERT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == hint->id; }, 3000)) << "not in front";
            if (closing.byReturn)
                desktop.Key("Return");
            else
                desktop.Click(HintOk(*hint));
            ASSERT_TRUE(WaitUntil([&] { return Hints(program).empty(); }, 3000)) << "the hint stayed open";
            EXPECT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == colouring->id; }, 3000))
                << "the focus went to " << desktop.FocusedWindow().toStdString();

            desktop.Run("xdotool", {"mousemove", QString::number(offTheWindows.x()), QString::number(offTheWindows.y())});
            desktop.Key("d");
            EXPECT_TRUE(WaitUntil([&] { return CircleColour(s) == 0xFA0A0Au; }, 1500)) << "\"d\" did not darken the red";
            desktop.Key("ctrl+p"); // printing is not enabled: the printing hint
            EXPECT_TRUE(WaitUntil([&] { return PrintHints(program) == 1; }, 3000)) << "Ctrl+P showed nothing";
            if (const auto print = WaitForHint(program, 0)) {
                ASSERT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == print->id; }, 3000));
                desktop.Key("Return");
                ASSERT_TRUE(WaitUntil([&] { return PrintHints(program) == 0; }, 3000));
            }
        }
    }
}

TEST(FocusAndStacking, AClickOnTheColouringWindowBringsItInFront)
{
    for (const auto manager : kManagers) {
        SCOPED_TRACE(Named(manager));
        DesktopSession s({1280, 1024}, manager);
        ASSERT_TRUE(s.colouring);
        Desktop& desktop = s.desktop;
        RunningProgram& program = s.program;
        auto& colouring = s.colouring;
        const struct {
            const char* name;
            Front front;
        } windows[] = {{"help", Front::Help}, {"about", Front::About}, {"preferences", Front::Preferences}};
        for (const auto& row : windows) {
            SCOPED_TRACE(row.name);
            const auto other = BringToFront(desktop, program, *colouring, row.front);
            ASSERT_TRUE(other);
            ASSERT_TRUE(WaitUntil([&] { return desktop.StackingOrder(program.Pid()).value(0) == other->id; }, 3000))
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
            EXPECT_TRUE(WaitUntil([&] { return desktop.StackingOrder(program.Pid()).value(0) == colouring->id; }, 3000))
                << "the colouring window stayed behind";
        }
    }
}

} // namespace
