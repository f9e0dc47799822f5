// The hints of the circle, "D" and "L" on a real desktop: a hint opened by a click stays open,
// also without a window manager and with one that activates windows late, with nothing in its
// title bar, and a later click on the colouring window closes it.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(Hints, OpenedByAClickStayOpenWithoutAWindowManager)
{
    DesktopSession s({1280, 1024}, WindowManager::None);
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;

    // Each click after the first comes while the hint before is in front, so the colouring window
    // is not the active window when it is clicked: that click activates it (which closes the hint
    // before) as it opens the next hint. The taps are quick (a touchpad's), so press and release
    // arrive together.
    const struct {
        const char* what;
        QPoint at;
    } clicks[] = {{"circle", kCircle}, {"circle", kCircle}, {"circle", kCircle}, {"circle", kCircle},
        {"circle", kCircle}, {"circle", kCircle}, {"D", kDarkerLabel}, {"L", kLighterLabel}};
    int n = 0;
    std::optional<DesktopWindow> before;
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.what) + ", click " + std::to_string(++n));
        desktop.Click(s.At(c.at), 1, 0, 0);
        std::optional<DesktopWindow> hint;
        WaitUntil(
            [&] {
                hint = WaitForHint(s.program, 0);
                return hint && (!before || hint->id != before->id);
            },
            2000);
        if (!hint || (before && hint->id == before->id)) {
            ADD_FAILURE() << "no new hint stayed open";
            continue;
        }
        EXPECT_EQ(hint->title.toStdString(), "") << "a hint's title bar is empty";
        EXPECT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == hint->id; }, 3000)) << "not in front";
        Pause(500);
        EXPECT_EQ(Hints(program).size(), 1u) << "the hint closed by itself, or the one before stayed";
        before = hint;
    }
    ASSERT_TRUE(before);
    desktop.Click(HintOk(*before));
    EXPECT_TRUE(WaitUntil([&] { return Hints(s.program).empty(); }, 3000)) << "OK did not close the hint";
}

TEST(Hints, OpenedByAClickStayOpenWhenTheActivationComesLate)
{
    // The manager carries out each activation 1.5 s after it was asked for: the colouring window's,
    // asked for by the press of a click, comes long after the click has opened its hint.
    DesktopSession s({1280, 1024}, WindowManager::LateActivations);
    ASSERT_TRUE(s.colouring);
    auto& [desktop, program, colouring] = s;
    ASSERT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == s.colouring->id; }, 3 * kLateActivationMs));

    // Each click after the first comes while the colouring window is not the active one: first
    // the circle's hint is (the click on "D" closes it as it opens its own), then none is (the "D"
    // hint's OK leaves the focus to this manager, which gives it to nobody).
    const struct {
        const char* what;
        QPoint at;
        bool closeWithOk;
    } clicks[] = {{"circle", kCircle, false}, {"D", kDarkerLabel, true}, {"L", kLighterLabel, true}};
    QString before;
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        desktop.Click(s.At(c.at));
        std::optional<DesktopWindow> hint;
        ASSERT_TRUE(WaitUntil(
            [&] {
                hint = WaitForHint(s.program, 0);
                return hint && hint->id != before;
            },
            2000))
            << "no hint opened";
        EXPECT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == hint->id; }, 4 * kLateActivationMs))
            << "the hint never came to the front";
        Pause(300);
        EXPECT_EQ(Hints(program).size(), 1u) << "the hint closed when the colouring window's activation came";
        before = hint->id;
        if (c.closeWithOk) {
            desktop.Click(HintOk(*hint));
            ASSERT_TRUE(WaitUntil([&] { return Hints(s.program).empty(); }, 3000)) << "OK did not close the hint";
            ASSERT_NE(desktop.FocusedWindow(), colouring->id);
        }
    }
}

TEST(Hints, AClickOnTheColouringWindowClosesTheHintInFront)
{
    for (const auto manager : {WindowManager::Openbox, WindowManager::None}) {
        SCOPED_TRACE(manager == WindowManager::Openbox ? "openbox" : "no window manager");
        DesktopSession s({1280, 1024}, manager);
        ASSERT_TRUE(s.colouring);
        auto& [desktop, program, colouring] = s;
        desktop.Click(s.At(kDarkerLabel));
        const auto hint = WaitForHint(program);
        ASSERT_TRUE(hint);
        ASSERT_TRUE(WaitUntil([&] { return s.desktop.FocusedWindow() == hint->id; }, 3000))
            << "the hint is not in front";

        desktop.Click(s.At(PagePoint(100, 450)));
        EXPECT_TRUE(WaitUntil([&] { return Hints(s.program).empty(); }, 3000)) << "the hint stayed open";
    }
}

} // namespace
