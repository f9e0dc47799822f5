// Qt objects that outlive the control owning them (a widget or timer is deleted later, on the
// event loop) never call back into the control once it has gone, and a handler that lets go of
// its own control runs to its end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>

#include "classlib/classlib.h"

using namespace classlib;

namespace {

// Turns of the event loop as a waiting loop gives them: what was deleted "later" stays.
void TurnsForAWhile()
{
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
}

TEST(OwnerLifetime, ATimerThatHasGoneNeverTicksAgain)
{
    auto timer = New<Timer>();
    int ticks = 0;
    InstallInstanceEventHandler(*timer, "Action", "(  )", std::function<void()>([&] { ++ticks; }));
    timer->SetProperties(DesignerRecord().Int("Period", 5).Int("Mode", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    timer = nullptr;
    const int before = ticks;
    TurnsForAWhile();
    EXPECT_EQ(ticks, before);
}

TEST(OwnerLifetime, ATimerWhoseActionLetsGoOfItRunsToTheEnd)
{
    auto timer = New<Timer>();
    std::weak_ptr<Control> gone = timer.shared();
    int ticks = 0;
    InstallInstanceEventHandler(*timer, "Action", "(  )", std::function<void()>([&] {
        ++ticks;
        timer = nullptr; // as a window that closes itself from a timer
    }));
    timer->SetProperties(DesignerRecord().Int("Period", 5).Int("Mode", 2));
    for (int i = 0; i < 400 && !gone.expired(); ++i) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(gone.expired());
    TurnsForAWhile();
    EXPECT_EQ(ticks, 1);
}

TEST(OwnerLifetime, AWidgetOutlivingItsControlPaintsAndRoutesNothingToIt)
{
    int paints = 0, downs = 0;
    auto canvas = New<Canvas>();
    canvas->SetProperties(DesignerRecord().Int("Width", 40).Int("Height", 30));
    InstallInstanceEventHandler(*canvas, "Paint", "( Graphics )",
        std::function<void(Graphics&)>([&](Graphics&) { ++paints; }));
    InstallInstanceEventHandler(*canvas, "MouseDown", "( Int32, Int32 ) as Boolean",
        std::function<bool(int, int)>([&](int, int) { return ++downs > 0; }));
    auto shape = New<Oval>();
    shape->SetProperties(DesignerRecord().Int("Width", 20).Int("Height", 20));
    QPointer<QWidget> canvasWidget = canvas->Widget(), shapeWidget = shape->Widget();
    canvas->Refresh();
    canvasWidget->grab();
    ASSERT_EQ(paints, 1);

    canvas = nullptr;
    shape = nullptr;
    ASSERT_TRUE(canvasWidget && shapeWidget) << "deleted at once, not later";
    canvasWidget->update();
    canvasWidget->grab();
    shapeWidget->grab();
    QTest::mousePress(canvasWidget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(canvasWidget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !canvasWidget && !shapeWidget; }, 2000));
}

TEST(OwnerLifetime, HandlersThatLetGoOfTheirControlRunToTheEnd)
{
    // A press on a label, and a button's Action, each dropping the last reference to its control.
    auto label = New<StaticText>();
    std::weak_ptr<Control> labelGone = label.shared();
    bool released = false;
    InstallInstanceEventHandler(*label, "MouseDown", "( Int32, Int32 ) as Boolean",
        std::function<bool(int, int)>([&](int, int) {
            label = nullptr;
            return true;
        }));
    InstallInstanceEventHandler(*label, "MouseUp", "( Int32, Int32 )",
        std::function<void(int, int)>([&](int, int) { released = true; }));
    QPointer<QWidget> labelWidget = label->Widget();
    QTest::mousePress(labelWidget, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(labelGone.expired());
    QTest::mouseRelease(labelWidget, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(released) << "the release reached a control that has gone";

    auto button = New<PushButton>();
    std::weak_ptr<Control> buttonGone = button.shared();
    int actions = 0;
    InstallInstanceEventHandler(*button, "Action", "(  )", std::function<void()>([&] {
        ++actions;
        button = nullptr;
    }));
    QPointer<QAbstractButton> qtButton = static_cast<QAbstractButton*>(button->Widget());
    qtButton->click();
    EXPECT_TRUE(buttonGone.expired());
    qtButton->click();
    EXPECT_EQ(actions, 1);
}

} // namespace
