// Windows shown by the Opens of start-up reach the screen once all those Opens have run: one that
// is closed again meanwhile (a splash) never does; the others are shown, in the order shown.

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classlib/classlib.h"

using namespace classlib;

namespace {

class ShowLog : public QObject {
public:
    std::vector<std::string> shown;
    void Watch(QWidget* w, std::string name)
    {
        names_[w] = std::move(name);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            shown.push_back(names_[watched]);
        return false;
    }

private:
    std::map<QObject*, std::string> names_;
};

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
    ShowLog log;
    Ref<OpeningWindow> main, splash, other;
    RunFrameworkInitialization([&] {
        main = New<OpeningWindow>();
        main->open = [&] {
            splash = New<OpeningWindow>();
            log.Watch(splash->TopWidget(), "splash");
            splash->Constructor("HeldSplash.HeldSplash"); // opens and shows at once
            EXPECT_FALSE(splash->TopWidget()->isVisible());
            splash->Close();
            other = New<OpeningWindow>();
            log.Watch(other->TopWidget(), "other");
            other->Constructor("HeldOther.HeldOther");
        };
        log.Watch(main->TopWidget(), "main");
        main->Constructor("HeldMain.HeldMain");
    });
    QTimer::singleShot(0, [] { RunGuarded([] { Quit(0); }); });
    EXPECT_EQ(RuntimeRun(), 0);
    EXPECT_EQ(log.shown, (std::vector<std::string>{"other", "main"}));
    EXPECT_FALSE(splash->TopWidget()->isVisible());
    EXPECT_TRUE(main->TopWidget()->isVisible());

    // After start-up a window shows at once.
    auto later = New<OpeningWindow>();
    later->Constructor("HeldLater.HeldLater");
    EXPECT_TRUE(later->TopWidget()->isVisible());
    CloseAllWindows();
    ResetQuitForTesting();
}

} // namespace
