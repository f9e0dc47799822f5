// Windows shown by the Opens of start-up reach the screen once all those Opens have run: one that
// is closed again meanwhile (a splash) never does; the others are shown, in the order shown.

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "classlib/classlib.h"
#include "support/EventOrder.h"

using namespace classlib;

namespace {

class OpeningWindow : public Window {
public:
    void Event_Open() override
    {
        if (open)
            open();
    }
    std::function<void()> open;
};

TEST(HeldShows, WindowClosedDuringStartUpNeverReachesTheScreen)
{
    EventOrder log(QEvent::Show);
    Ref<OpeningWindow> main, splash, other;
    RunFrameworkInitialization([&] {
        main = New<OpeningWindow>();
        main->open = [&] {
            splash = New<OpeningWindow>();
            log.Watch(splash->TopWidget(), "splash");
            splash->Constructor(); // opens and shows at once
            EXPECT_FALSE(splash->TopWidget()->isVisible());
            splash->Close();
            other = New<OpeningWindow>();
            log.Watch(other->TopWidget(), "other");
            other->Constructor();
        };
        log.Watch(main->TopWidget(), "main");
        main->Constructor();
    });
    QTimer::singleShot(0, [] { RunGuarded([] { Quit(0); }); });
    EXPECT_EQ(RuntimeRun(), 0);
    EXPECT_EQ(log.received, (std::vector<std::string>{"other", "main"}));
    EXPECT_FALSE(splash->TopWidget()->isVisible());
    EXPECT_TRUE(main->TopWidget()->isVisible());

    // After start-up a window shows at once.
    auto later = New<OpeningWindow>();
    later->Constructor();
    EXPECT_TRUE(later->TopWidget()->isVisible());
    CloseAllWindows();
    ResetQuitForTesting();
}

} // namespace
