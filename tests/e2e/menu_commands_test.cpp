// The application's menu commands from every window: Ctrl+H shows the help window and Ctrl+Q
// quits whatever window is in front, and Print acts only while the colouring or the help window
// is in front.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

const struct {
    const char* name;
    Front front;
} kWindows[] = {{"colouring", Front::Colouring}, {"help", Front::Help}, {"about", Front::About},
    {"preferences", Front::Preferences}, {"current-colour hint", Front::CurrentColourHint},
    {"darker hint", Front::DarkerHint}, {"lighter hint", Front::LighterHint}, {"printing hint", Front::PrintHint}};

TEST(MenuCommands, CtrlHShowsHelpAndCtrlQQuitsFromEveryWindow)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Ready());
    for (const auto& row : kWindows) {
        SCOPED_TRACE(row.name);
        RunningProgram program(desktop);
        ASSERT_TRUE(program.Started());
        const auto colouring = program.WaitForWindow("^Hueberry$");
        ASSERT_TRUE(colouring);
        auto front = BringToFront(desktop, program, *colouring, row.front);
        ASSERT_TRUE(front);
        ASSERT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == front->id; }, 3000)) << "not in front";

        desktop.Key("ctrl+h");
        EXPECT_TRUE(program.WaitForWindow("^Help$", 3000)) << "Ctrl+H showed no help window";

        if (row.front == Front::PrintHint) {
            // The help window's coming to the front closed the printing hint: open it again there.
            desktop.Key("ctrl+p");
            front = WaitForHint(program);
            ASSERT_TRUE(front);
        } else {
            desktop.Activate(*front);
        }
        ASSERT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == front->id; }, 3000)) << "not in front again";
        desktop.Key("ctrl+q");
        const ProgramExit exit = program.WaitForExit(5000);
        EXPECT_TRUE(exit.exited) << "Ctrl+Q did not quit";
        EXPECT_FALSE(exit.crashed);
        EXPECT_EQ(exit.code, 0) << program.Stderr();
    }
}

TEST(MenuCommands, PrintActsOnlyWhileTheColouringOrTheHelpWindowIsInFront)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    for (const auto& row : kWindows) {
        if (row.front == Front::PrintHint)
            continue;
        SCOPED_TRACE(row.name);
        const auto front = BringToFront(desktop, program, *colouring, row.front);
        ASSERT_TRUE(front);
        ASSERT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == front->id; }, 3000)) << "not in front";

        desktop.Key("ctrl+p"); // printing is not enabled: Print shows the printing hint
        const bool printable = row.front == Front::Colouring || row.front == Front::Help;
        if (printable) {
            EXPECT_TRUE(WaitUntil([&] { return PrintHints(s.program) == 1; }, 3000));
            desktop.Key("Return"); // its OK
            EXPECT_TRUE(WaitUntil([&] { return PrintHints(s.program) == 0; }, 3000));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_EQ(PrintHints(program), 0);
        }
    }
}

} // namespace
