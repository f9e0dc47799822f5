// The class library's one way of building a window: frame and text records written in a
// layout's own order, controls created and bound by name, and each window class's single instance.

#include <gtest/gtest.h>

#include "classlib/classlib.h"

using namespace classlib;

namespace {

// Keeps only the names ParseDesignerRecord finds, in record order, so the order can be checked
// apart from the values.
std::vector<std::string> Names(std::string_view record)
{
    std::vector<std::string> names;
    for (const auto& p : ParseDesignerRecord(record))
        names.push_back(p.name);
    return names;
}

// A record's entries as they lie in its bytes: the name, one blank, then the value (Int32 in four
// bytes big-endian, Boolean in one, a colour as red, green and blue, a string as its Int32 length
// and its bytes).
std::string Int(const char* name, std::uint32_t v)
{
    // The shifts take the bytes from the most significant down: 320 is 0x00000140 and gives the
    // bytes 0, 0, 0x01, 0x40.
    return std::string(name) + ' ' + char(v >> 24) + char((v >> 16) & 0xFF) + char((v >> 8) & 0xFF) + char(v & 0xFF);
}
std::string Bool(const char* name, bool v) { return std::string(name) + ' ' + char(v ? 1 : 0); }
std::string Colour(const char* name, int r, int g, int b)
{
    return std::string(name) + ' ' + char(r) + char(g) + char(b);
}
// A string entry reuses Int for its length, so "Hello" is the name, a blank, the bytes 0 0 0 5,
// and then the five characters.
std::string Text(const char* name, const std::string& v) { return Int(name, std::uint32_t(v.size())) + v; }

// FrameRecord takes this order as a blank-separated list and writes entries in it. Each of the 21
// names must appear exactly once.
constexpr const char* kFrameOrder = "Title Width Height MinWidth MaxWidth MinHeight MaxHeight Placement Frame "
                                    "Composite HasBackColor BackColor Visible FullScreen MenuBarVisible CloseButton "
                                    "Resizeable LiveResize MaximizeButton MinimizeButton MacProcID";

} // namespace

TEST(LayoutRecords, AFrameGivesEveryEntryInTheOrderNamed)
{
    // The initializer sets minHeight before maxWidth, but the record follows the order string, not
    // field order. Fields left unset take WindowFrame's defaults, which the hand-written bytes
    // below spell out: Visible, MenuBarVisible and MinimizeButton true, the other flags false,
    // MacProcID 0.
    const WindowFrame frame{.title = "Preferences", .width = 320, .height = 100, .minWidth = 320, .minHeight = 90,
        .maxWidth = 330, .maxHeight = 100, .placement = 2, .frame = 4, .composite = true, .hasBackColor = true,
        .backColor = RGB(1, 2, 3), .closeButton = false};
    const DesignerRecord record = FrameRecord(frame, kFrameOrder);
    EXPECT_EQ(Names(record),
        (std::vector<std::string>{"Title", "Width", "Height", "MinWidth", "MaxWidth", "MinHeight", "MaxHeight",
            "Placement", "Frame", "Composite", "HasBackColor", "BackColor", "Visible", "FullScreen",
            "MenuBarVisible", "CloseButton", "Resizeable", "LiveResize", "MaximizeButton", "MinimizeButton",
            "MacProcID"}));
    // Written out by hand in the same order, the record is the same to the byte.
    EXPECT_EQ(record.Bytes(),
        Text("Title", "Preferences") + Int("Width", 320) + Int("Height", 100) + Int("MinWidth", 320) +
            Int("MaxWidth", 330) + Int("MinHeight", 90) + Int("MaxHeight", 100) + Int("Placement", 2) +
            Int("Frame", 4) + Bool("Composite", true) + Bool("HasBackColor", true) + Colour("BackColor", 1, 2, 3) +
            Bool("Visible", true) + Bool("FullScreen", false) + Bool("MenuBarVisible", true) +
            Bool("CloseButton", false) + Bool("Resizeable", false) + Bool("LiveResize", false) +
            Bool("MaximizeButton", false) + Bool("MinimizeButton", true) + Int("MacProcID", 0));
}

TEST(LayoutRecords, AFrameOrderThatLeavesOutRepeatsOrMisnamesAnEntryIsRefused)
{
    const std::string full = kFrameOrder;
    const struct {
        std::string order;
        const char* messagePart;
    } cases[] = {
        {full.substr(0, full.rfind(' ')), "gives all 21 entries"},
        {full + " Title", "'Title' is given twice"},
        {full + " Caption", "'Caption' is not an entry of a window's frame"},
        {"", "gives all 21 entries"},
    };
    for (const auto& c : cases) {
        try {
            // A default frame is enough: the order is checked whatever the values are.
            FrameRecord({}, c.order);
            ADD_FAILURE() << "accepted \"" << c.order << "\"";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(LayoutRecords, TextEntriesFollowThePlacedEntriesInTheOrderNamed)
{
    // The order string has two blanks between Text and Underline, and they are accepted.
    // TabStopControl gives 18 entries, the last four of them TabIndex (4 here) through TabStop,
    // and WithText adds 5, which makes 23. The colour packs red, green and blue: 200, 30, 40 is
    // 0xC8, 0x1E, 0x28, so 0xC81E28.
    const DesignerRecord record = WithText(TabStopControl("StaticText1", 1, 2, 30, 20, 4),
        {.text = "Hello", .size = 10, .color = RGB(200, 30, 40), .align = 1, .underline = true},
        "Text  Underline TextColor TextAlign TextSize");
    const auto props = ParseDesignerRecord(record);
    const auto names = Names(record);
    ASSERT_EQ(names.size(), 23u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 14, names.end()),
        (std::vector<std::string>{"TabIndex", "TabPanelIndex", "InitialParent", "TabStop", "Text", "Underline",
            "TextColor", "TextAlign", "TextSize"}));
    EXPECT_EQ(props[14].AsInt(), 4);
    EXPECT_TRUE(props[17].AsBool());
    EXPECT_EQ(props[18].AsString(), "Hello");
    EXPECT_TRUE(props[19].AsBool());
    EXPECT_EQ(props[20].AsColor().Value(), 0xC81E28u);
    EXPECT_EQ(props[21].AsInt(), 1);
    EXPECT_EQ(props[22].AsInt(), 10);
    // An unknown name or a repeated one is refused even with an empty control and empty text.
    EXPECT_THROW(WithText({}, {}, "Text Caption"), UsageError);
    EXPECT_THROW(WithText({}, {}, "Bold Bold"), UsageError);
}

namespace {

// opens is static and counts Event_Open across all instances, so each test that reads it must
// reset it first; actions is counted per window.
class CountedWindow : public Window {
public:
    static inline int opens = 0;
    void CreateControls() override
    {
        // The control is found again by the string "CheckBox1", so the name passed to
        // CreateControl and to BindEvent must match.
        CreateControl<CheckBox>(*this, "CheckBox1", PlacedControl("CheckBox1", 10, 10, 80, 20, 0));
        BindEvent(*this, "CheckBox1", "Action", &CountedWindow::CheckBox1_Action);
    }
    void Event_Open() override { ++opens; }
    void CheckBox1_Action() { ++actions; }
    int actions = 0;
};

// A class of its own, derived from another window class.
class DerivedCountedWindow : public CountedWindow {};

} // namespace

TEST(ImplicitWindows, TheAccessorMakesOneInstanceAndANewOneAfterItsClose)
{
    CountedWindow::opens = 0;
    // GetImplicitWindow only asks. It is called twice to show that asking does not create a window
    // or run Open.
    EXPECT_FALSE(GetImplicitWindow<CountedWindow>());
    EXPECT_FALSE(GetImplicitWindow<CountedWindow>()) << "the query made a window";
    EXPECT_EQ(CountedWindow::opens, 0);

    // ImplicitWindow creates and opens the window once; later calls, and the query, return the
    // same instance without opening it again.
    Ref<CountedWindow> first = ImplicitWindow<CountedWindow>();
    ASSERT_TRUE(first);
    EXPECT_EQ(CountedWindow::opens, 1);
    EXPECT_EQ(ImplicitWindow<CountedWindow>(), first);
    EXPECT_EQ(GetImplicitWindow<CountedWindow>(), first);
    EXPECT_EQ(CountedWindow::opens, 1);

    // Its control was created and bound by name, the handler called on this window.
    first->Find<CheckBox>("CheckBox1")->SetValue(true);
    EXPECT_EQ(first->actions, 1);

    // After Close the query finds nothing, and the accessor builds a new instance, which runs Open
    // a second time.
    first->Close();
    EXPECT_FALSE(GetImplicitWindow<CountedWindow>());
    Ref<CountedWindow> second = ImplicitWindow<CountedWindow>();
    EXPECT_NE(second, first);
    EXPECT_EQ(CountedWindow::opens, 2);
    second->Close();
}

TEST(ImplicitWindows, ADerivedClassHasASingleInstanceOfItsOwn)
{
    // Single instances are kept per exact class: an open CountedWindow does not answer for
    // DerivedCountedWindow, and the reverse holds too.
    Ref<CountedWindow> base = ImplicitWindow<CountedWindow>();
    EXPECT_FALSE(GetImplicitWindow<DerivedCountedWindow>());
    Ref<DerivedCountedWindow> derived = ImplicitWindow<DerivedCountedWindow>();
    ASSERT_TRUE(derived);
    EXPECT_NE(Ref<CountedWindow>(derived), base);
    EXPECT_EQ(GetImplicitWindow<CountedWindow>(), base);
    EXPECT_EQ(GetImplicitWindow<DerivedCountedWindow>(), derived);

    // Closing one leaves the other.
    base->Close();
    EXPECT_FALSE(GetImplicitWindow<CountedWindow>());
    EXPECT_EQ(GetImplicitWindow<DerivedCountedWindow>(), derived);
    derived->Close();
    EXPECT_FALSE(GetImplicitWindow<DerivedCountedWindow>());
}
