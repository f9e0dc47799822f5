// The real program when its X server goes away under it (a logout, a dropped remote session): it
// ends by itself, without a signal, with an exit code below 128, whatever it was doing.

#include <gtest/gtest.h>

#include "e2e/ProgramWindows.h"

namespace {

using namespace e2e;

struct Moment {
    const char* what;
    WindowManager manager;
    std::function<void(const DesktopSession&)> act;
};

TEST(DisplayGone, TheProgramEndsCleanlyThreeTimesOutOfThree)
{
    const Moment moments[] = {
        {"idle, on a desktop with a window manager", WindowManager::Openbox, nullptr},
        {"a tone sounding and the tone timer running", WindowManager::None,
            [](const DesktopSession& s) { s.desktop.Click(s.At(SwatchCentre(7))); }},
        {"a hint window open and speaking", WindowManager::Openbox,
            [](const DesktopSession& s) { s.desktop.Click(s.At(kCircle)); }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        DesktopSession s(QSize(1280, 1024), m.manager);
        ASSERT_TRUE(s.colouring);
        if (m.act)
            m.act(s);

        s.desktop.CloseDisplay();
        const ProgramExit exit = s.program.WaitForExit(10000);
        ASSERT_TRUE(exit.exited) << "the program did not end";
        EXPECT_FALSE(exit.crashed) << s.program.Stderr();
        EXPECT_GE(exit.code, 0);
        EXPECT_LT(exit.code, 128);
    }
}

} // namespace
