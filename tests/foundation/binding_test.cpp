/*
 * Tests two things: that an event handler is bound only when the signature text and the handler's
 * callable type both match the event's own, and how controls are found and nested in a window. A
 * refused binding throws UsageError and leaves no handler behind. Controls are found by name,
 * class and Index. A control is nested by its InitialParent record unless that would make a loop.
 */
#include <gtest/gtest.h>

#include "classlib/classlib.h"

using namespace classlib;

TEST(EventBinding, AcceptsTheEventsOwnSignature)
{
    StaticText label;
    int downs = 0, ups = 0;
    // MouseDown's handler returns Boolean, and RaiseMouseDown hands that result back. MouseUp's
    // handler returns nothing; its arguments 3 and 4 add 7 to ups.
    InstallInstanceEventHandler(label, "MouseDown", "( Int32, Int32 ) as Boolean",
        std::function<bool(int, int)>([&](int, int) { return ++downs > 0; }));
    InstallInstanceEventHandler(label, "MouseUp", "( Int32, Int32 )",
        std::function<void(int, int)>([&](int x, int y) { ups += x + y; }));
    EXPECT_TRUE(label.RaiseMouseDown(1, 2));
    label.RaiseMouseUp(3, 4);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 7);
}

// A binding that must be refused, with a piece of text the UsageError message must contain.
struct BadBinding {
    const char* event;
    const char* signature;
    EventHandler handler;
    const char* messagePart;
};

TEST(EventBinding, RefusesMismatches)
{
    // The refusals are: a Boolean result claimed for MouseUp, "( )" where the event's own text is
    // written "(  )", a handler lacking MouseDown's bool result, an event CheckBox lacks, and an
    // unknown event name.
    const BadBinding cases[] = {
        {"MouseUp", "( Int32, Int32 ) as Boolean", std::function<void(int, int)>([](int, int) {}),
            "has the signature \"( Int32, Int32 )\""},
        {"Action", "( )", std::function<void()>([] {}), "has the signature \"(  )\""},
        {"MouseDown", "( Int32, Int32 ) as Boolean", std::function<void(int, int)>([](int, int) {}),
            "does not take the form"},
        {"Paint", "( Graphics )", std::function<void(Graphics&)>([](Graphics&) {}), "not an event of CheckBox"},
        {"Clicked", "(  )", std::function<void()>([] {}), "'Clicked' is not an event"},
    };
    for (const auto& c : cases) {
        CheckBox label;
        SCOPED_TRACE(c.event);
        try {
            InstallInstanceEventHandler(label, c.event, c.signature, c.handler);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
        // A refused binding leaves the control with no handler for the event.
        EXPECT_FALSE(label.HasHandler(c.event));
    }
}

TEST(EventBinding, MenuHandlersNeedTheBooleanSignature)
{
    Window w;
    // The signature text is compared as written: one space between the brackets is refused, two
    // are accepted.
    EXPECT_THROW(w.AddMenuHandler("FilePrint", "( ) as Boolean", [] { return false; }), UsageError);
    EXPECT_NO_THROW(w.AddMenuHandler("FilePrint", "(  ) as Boolean", [] { return false; }));
    EXPECT_TRUE(w.HasMenuHandler("FilePrint"));
}

TEST(Controls, FoundByNameAndByNameAndIndex)
{
    Window w;
    auto swatch = w.NewControl<Rectangle>();
    w.AddControl(swatch, "Rectangle1");
    for (int i = 1; i <= 3; ++i) {
        auto n = w.NewControl<StaticText>();
        w.AddControl(n, "stColorIndexNum");
        n->SetProperties(DesignerRecord().Int("Index", i).Text("Text", std::to_string(i)));
    }
    // Find checks the class as well as the name, and looks up the index by the Index property each
    // control was given after it was added.
    EXPECT_EQ(w.Find<Rectangle>("Rectangle1").get(), swatch.get());
    EXPECT_EQ(w.Find<StaticText>("Rectangle1"), nullptr); // wrong class
    EXPECT_EQ(w.Find<StaticText>("stColorIndexNum", 2)->Text(), "2");
    EXPECT_EQ(w.Find<StaticText>("stColorIndexNum", 4), nullptr);
    EXPECT_EQ(w.ControlNamed("Canvas1"), nullptr);
}

TEST(Controls, LieInsideTheControlTheirRecordNamesButNeverInsideThemselves)
{
    Window w;
    auto host = w.NewControl<Rectangle>();
    w.AddControl(host, "Rectangle1");
    host->SetProperties(DesignerRecord().Int("Left", 100).Int("Top", 50).Int("Width", 60).Int("Height", 40));
    auto inside = w.NewControl<StaticText>();
    w.AddControl(inside, "StaticText1");
    // The window coordinates 110,55 inside a host at 100,50 become the position 10,5 within the
    // host.
    inside->SetProperties(DesignerRecord().Int("Left", 110).Int("Top", 55).Text("InitialParent", "Rectangle1"));
    EXPECT_EQ(inside->Widget()->parentWidget(), host->Widget());
    EXPECT_EQ(inside->Widget()->pos(), QPoint(10, 5));

    // Naming itself, or a control that lies inside it, would make a loop: the window holds it instead.
    const QWidget* content = host->Widget()->parentWidget();
    // StaticText1 lies inside the host, so naming it would make a loop; the host stays in the
    // window's content.
    host->SetProperties(DesignerRecord().Text("InitialParent", "StaticText1"));
    EXPECT_EQ(host->Widget()->parentWidget(), content);
    // Naming itself moves the control back into the window, at its window coordinates 110,55.
    inside->SetProperties(DesignerRecord().Text("InitialParent", "StaticText1"));
    EXPECT_EQ(inside->Widget()->parentWidget(), host->Widget()->parentWidget());
    EXPECT_EQ(inside->Widget()->pos(), QPoint(110, 55));
}
