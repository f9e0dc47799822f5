// The program's windows on a real desktop: a Help menu item brings back its minimised window,
// every window stays on a small screen with its title bar, also when the window manager frames it
// late, a window dragged as soon as it shows stays where it was dropped, and empty titles stay
// empty.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

TEST(Windows, AHelpMenuItemBringsBackItsMinimisedWindow)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    for (const auto& item : kHelpMenuWindows) {
        SCOPED_TRACE(item.item);
        const auto first = BringToFront(desktop, program, *colouring, item.front);
        ASSERT_TRUE(first);
        desktop.Minimise(*first);
        ASSERT_TRUE(WaitUntil([&] { return s.desktop.Describe(first->id)->minimised; }, 3000)) << "not minimised";

        const auto again = BringToFront(desktop, program, *colouring, item.front);
        ASSERT_TRUE(again) << "the window did not come back";
        EXPECT_EQ(again->id, first->id) << "the same window";
        EXPECT_FALSE(desktop.Describe(again->id)->minimised);
        EXPECT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == again->id; }, 3000)) << "not in front";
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

TEST(Windows, ADragAsSoonAsAWindowShowsIsKept)
{
    DesktopSession s;
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    const QRect screen(QPoint(0, 0), desktop.ScreenSize());
    // Dropped hanging over the screen's bottom-right corner, where a parent might push a window
    // out of the way; taken by its title bar the moment it is on screen.
    const auto about = BringToFront(desktop, program, *colouring, Front::About);
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(about);
    ASSERT_GT(about->frame.top(), 0) << "no title bar to take";
    const QPoint grip(about->area.center().x(), about->area.top() - about->frame.top() / 2);
    const QPoint drop = grip + (screen.bottomRight() - about->FrameRect().topLeft()) - QPoint(200, 150);
    desktop.Drag(grip, drop);
    const auto dropped = desktop.Describe(about->id);
    ASSERT_TRUE(dropped);
    const QRect there = dropped->FrameRect();
    ASSERT_NE(there.topLeft(), about->FrameRect().topLeft()) << "the drag did not move the window";
    EXPECT_FALSE(screen.contains(there)) << "the window was pulled back onto the screen as it was dropped";

    std::this_thread::sleep_until(shown + std::chrono::milliseconds(3000));
    const auto later = desktop.Describe(about->id);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->FrameRect() == there) << "the window moved after it was dropped, from " << there.x() << ","
                                             << there.y() << " to " << later->FrameRect().x() << ","
                                             << later->FrameRect().y();
}

TEST(Windows, KeepTheirTitleBarsOnTheScreenWhenFramedAtOnceOrLate)
{
    // The colouring window fits this screen, but not with a title bar above it: placed before it
    // is framed, its frame at first reaches below the screen.
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "openbox started late" : "openbox from the start");
        DesktopSession s({1024, 712}, late ? WindowManager::None : WindowManager::Openbox);
        ASSERT_TRUE(s.colouring);
        auto& [desktop, program, colouring] = s;
        ASSERT_LE(colouring->area.height(), 712);
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        const auto about = BringToFront(desktop, program, *colouring, Front::About);
        ASSERT_TRUE(about);
        if (late) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // long settled, unframed
            ASSERT_TRUE(desktop.StartOpenbox());
        }
        for (const auto& w : {*colouring, *about}) {
            SCOPED_TRACE(w.title.toStdString());
            ASSERT_TRUE(WaitUntil([&] { return s.desktop.Describe(w.id)->frame.top() > 0; }, 5000)) << "never framed";
            const auto placed = [&] {
                const QRect frame = s.desktop.Describe(w.id)->FrameRect();
                const bool across = frame.left() >= screen.left() && frame.right() <= screen.right();
                return across &&
                    (frame.height() <= screen.height() ? screen.contains(frame) : frame.top() == screen.top());
            };
            EXPECT_TRUE(WaitUntil(placed, 3000))
                << "the frame's top is at " << desktop.Describe(w.id)->FrameRect().top();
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
