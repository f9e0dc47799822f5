// A canvas raises Paint once each time it must be drawn afresh: drawing inside Paint shows with
// that painting and asks for no painting of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "classlib/classlib.h"
#include "support/EventOrder.h"

using namespace classlib;

namespace {

TEST(CanvasPaint, RaisedOnceForEachShowingAndRefresh)
{
    Window window;
    auto canvas = New<Canvas>();
    window.AddControl(canvas, "Canvas1");
    canvas->SetProperties(DesignerRecord().Int("Left", 0).Int("Top", 0).Int("Width", 40).Int("Height", 30));
    int paints = 0;
    Color colour = RGB(255, 0, 0);
    InstallInstanceEventHandler(*canvas, "Paint", "( Graphics )", std::function<void(Graphics&)>([&](Graphics& g) {
        ++paints;
        g.SetForeColor(colour);
        g.FillRect(0, 0, 20, 30);
    }));
    EventOrder widgetPaints(QEvent::Paint);
    widgetPaints.Watch(canvas->Widget(), "canvas");
    window.TopWidget()->resize(100, 100);
    window.TopWidget()->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(widgetPaints.received.size(), 1u) << "painted again for what Paint drew";
    const auto shown = [&](int x, int y) { return canvas->Widget()->grab().toImage().pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(shown(5, 5), 0xFF0000u);

    colour = RGB(0, 0, 255);
    canvas->Refresh();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(shown(5, 5), 0x0000FFu);

    // Drawn outside Paint: shown at once, without painting afresh.
    canvas->Graphics().SetForeColor(RGB(0, 255, 0));
    canvas->Graphics().FillRect(20, 0, 20, 30);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(shown(25, 5), 0x00FF00u);
    EXPECT_EQ(shown(5, 5), 0x0000FFu);
    EXPECT_EQ(paints, 2);
}

} // namespace
