// The real program when its X server goes away under it (a logout, a dropped remote session): it
// ends by itself, without a signal, with an exit code below 128, whatever it was doing.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"
#include "e2e/RunningProgram.h"

namespace {

using namespace e2e;

struct Moment {
    const char* what;
    WindowManager manager;
    std::function<void(const Desktop&, const DesktopWindow&)> act;
};

TEST(DisplayGone, TheProgramEndsCleanlyThreeTimesOutOfThree)
{
    const Moment moments[] = {
        {"idle, on a desktop with a window manager", WindowManager::Openbox, nullptr},
        {"a tone sounding and the tone timer running", WindowManager::None,
            [](const Desktop& d, const DesktopWindow& w) {
                d.Click(Designed(w, kColouringHeight, SwatchCentre(7).x(), SwatchCentre(7).y()));
            }},
        {"a hint window open and speaking", WindowManager::Openbox,
            [](const Desktop& d, const DesktopWindow& w) {
                d.Click(Designed(w, kColouringHeight, kCircle.x(), kCircle.y()));
            }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        Desktop desktop(QSize(1280, 1024), m.manager);
        if (!desktop.Ready())
            GTEST_SKIP() << "Xvfb or openbox could not start";
        RunningProgram program(desktop);
        ASSERT_TRUE(program.Started());
        const auto window = program.WaitForWindow("^Hueberry$");
        ASSERT_TRUE(window) << "no window titled Hueberry";
        if (m.act)
            m.act(desktop, *window);

        desktop.CloseDisplay();
        const ProgramExit exit = program.WaitForExit(10000);
        ASSERT_TRUE(exit.exited) << "the program did not end";
        EXPECT_FALSE(exit.crashed) << program.Stderr();
        EXPECT_GE(exit.code, 0);
        EXPECT_LT(exit.code, 128);
    }
}

} // namespace
