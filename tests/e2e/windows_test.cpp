// The program's windows on a real desktop: a Help menu item brings back its minimised window,
// every window stays on a small screen with its title bar, and empty titles stay empty.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

TEST(Windows, AHelpMenuItemBringsBackItsMinimisedWindow)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    const struct {
        const char* name;
        Front front;
    } items[] = {{"Hueberry Help", Front::Help}, {"About Hueberry", Front::About}, {"Preferences...", Front::Preferences}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        const auto first = BringToFront(desktop, program, *colouring, item.front);
        ASSERT_TRUE(first);
        desktop.Minimise(*first);
        ASSERT_TRUE(WaitUntil([&] { return desktop.Describe(first->id)->minimised; }, 3000)) << "not minimised";

        const auto again = BringToFront(desktop, program, *colouring, item.front);
        ASSERT_TRUE(again) << "the window did not come back";
        EXPECT_EQ(again->id, first->id) << "the same window";
        EXPECT_FALSE(desktop.Describe(again->id)->minimised);
        EXPECT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == again->id; }, 3000)) << "not in front";
    }
}

TEST(Windows, StayOnASmallScreenWithTheirTitles)
{
    for (const auto manager : {WindowManager::Openbox, WindowManager::None}) {
        SCOPED_TRACE(manager == WindowManager::Openbox ? "openbox" : "no window manager");
        DesktopSession s({1024, 600}, manager);
        ASSERT_TRUE(s.colouring);
        auto& [desktop, program, colouring] = s;
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        // Placement 2 centres a window on the screen; the help window's placement is left to the
        // desktop. (The palette's hints are out of reach here: the circle lies below the screen.)
        const struct {
            const char* name;
            Front front;
            const char* title;
            bool centred;
        } windows[] = {{"colouring", Front::Colouring, "Hueberry", true}, {"help", Front::Help, "Help", false},
            {"about", Front::About, "About", true}, {"preferences", Front::Preferences, "Preferences", true},
            {"printing hint", Front::PrintHint, "", true}};
        for (const auto& row : windows) {
            SCOPED_TRACE(row.name);
            const auto w = BringToFront(desktop, program, *colouring, row.front);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->title.toStdString(), row.title);
            const QRect frame = w->FrameRect();
            if (frame.height() <= screen.height()) {
                EXPECT_TRUE(screen.contains(frame)) << "frame at " << frame.y() << ", " << frame.height() << " high";
                if (row.centred) {
                    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
                }
            } else {
                EXPECT_EQ(frame.top(), screen.top()) << "a window taller than the screen keeps its title bar on it";
            }
            EXPECT_GE(frame.left(), screen.left());
            EXPECT_LE(frame.right(), screen.right());
            if (row.centred) {
                EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
            }
        }
    }
}

TEST(Windows, TheMessageBoxHasNoTitle)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Ready());
    RunningProgram program(desktop, [](TestBundle& bundle) { bundle.Remove("Contents/Resources/dSound.wav"); });
    ASSERT_TRUE(program.Started());
    const auto box = program.WaitForWindow("");
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->title.toStdString(), "");
    ASSERT_TRUE(WaitUntil([&] { return desktop.FocusedWindow() == box->id; }, 3000));
    desktop.Key("Return");
    const ProgramExit exit = program.WaitForExit();
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 0);
}

} // namespace
