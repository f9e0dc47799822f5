/*
 * Builds the help window and its behaviour: a read-only styled text area, a link label under it,
 * seven topic labels down the left and a picture canvas below them. kTopics gives each topic's
 * label number, top and caption, and a parallel handler table binds each label's four mouse
 * events. A topic's MouseUp loads one help text into the text area. Opening applies the shared
 * font and size and shows the welcome text; coming to the front closes the printing hint, and File
 * > Print shows that hint while printing is off.
 */
#include "infowindows/wHelp.h"

#include "infowindows/HintWindows.h"
#include "infowindows/LabelRecord.h"
#include "common/MenuBar1.h"
#include "common/ProductInfo.h"
#include "common/ResourceItems.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// The topic labels, top to bottom; StaticText6 was never part of the window.
struct Topic {
    // The number in the control's name, StaticText<label>.
    int label;
    int top;
    const char* caption;
};
// Must stay in the same order as topicHandlers in CreateControls0, because the loop pairs the two
// by index and kTopics sets the loop's length. Rows are 30 pixels apart, with one row skipped
// between 122 and 182.
constexpr Topic kTopics[] = {
    {2, 32, "General Information"},
    {3, 62, "System Requirements"},
    {4, 92, "What's new in this version?"},
    {5, 122, "Frequently Asked Questions"},
    {7, 182, "Support"},
    {8, 212, "Use and Distribution"},
    {9, 242, "Other Titles"},
};

} // namespace

void wHelp::Layout()
{
    SetMenuBar(::MenuBar1());
    SetProperties(FrameRecord({.title = "Help", .width = 700, .height = 500, .minWidth = 700, .minHeight = 500,
                                  .maxWidth = 700, .maxHeight = 500, .placement = 0, .frame = 0, .composite = true,
                                  .hasBackColor = true, .closeButton = true},
        "Title Width Height MinWidth MinHeight MaxWidth MaxHeight Resizeable LiveResize Frame Placement "
        "Composite HasBackColor BackColor CloseButton MinimizeButton MaximizeButton FullScreen MenuBarVisible "
        "Visible MacProcID"));
}

void wHelp::CreateControls() { CreateControls0(); }

void wHelp::CreateControls0()
{
    // The text area is read-only and styled, with a vertical scroll bar; it starts empty, and
    // Event_Open fills it.
    CreateControl<classlib::EditField>(*this, "EditField1",
        WithText(TabStopControl("EditField1", 201, 8, 493, 461, 0), {.text = ""},
            "Text TextFont TextSize Bold Italic Underline TextColor")
            .Colour("BackColor", kWhite)
            .Bool("ReadOnly", true)
            .Bool("Multiline", true)
            .Bool("Styled", true)
            .Bool("ScrollbarVertical", true)
            .Bool("Border", true)
            .Bool("ScrollbarHorizontal", false)
            .Bool("UseFocusRing", false)
            .Bool("AcceptTabs", false)
            .Bool("Password", false)
            .Int("LimitText", 0)
            .Int("Alignment", 0)
            .Text("DataSource", "")
            .Text("DataField", ""));

    // Each label is bound for its four events to the handlers named after it.
    struct Handlers {
        bool (wHelp::*down)(int, int);
        void (wHelp::*up)(int, int);
        void (wHelp::*enter)();
        void (wHelp::*exit)();
    };
    // Creates a label under the given name and binds its MouseDown, MouseUp, MouseEnter and
    // MouseExit to the four handlers passed in.
    auto makeLabel = [this](const std::string& name, const DesignerRecord& record, const Handlers& h) {
        CreateControl<classlib::StaticText>(*this, name, record);
        BindEvent(*this, name, "MouseDown", h.down);
        BindEvent(*this, name, "MouseUp", h.up);
        BindEvent(*this, name, "MouseEnter", h.enter);
        BindEvent(*this, name, "MouseExit", h.exit);
    };

    // The link spans the same 201 to 694 as the text area and sits at 473, just below that area's
    // bottom edge at 469 (8 + 461).
    makeLabel("StaticText1",
        LabelRecord("StaticText1", 201, 473, 493, 1, {.text = "-", .color = kRed, .align = 1, .underline = true}),
        {&wHelp::StaticText1_MouseDown, &wHelp::StaticText1_MouseUp, &wHelp::StaticText1_MouseEnter,
            &wHelp::StaticText1_MouseExit});

    // One entry for each row of kTopics, in the same order; a new topic needs a row in both
    // tables.
    const Handlers topicHandlers[] = {
        {&wHelp::StaticText2_MouseDown, &wHelp::StaticText2_MouseUp, &wHelp::StaticText2_MouseEnter,
            &wHelp::StaticText2_MouseExit},
        {&wHelp::StaticText3_MouseDown, &wHelp::StaticText3_MouseUp, &wHelp::StaticText3_MouseEnter,
            &wHelp::StaticText3_MouseExit},
        {&wHelp::StaticText4_MouseDown, &wHelp::StaticText4_MouseUp, &wHelp::StaticText4_MouseEnter,
            &wHelp::StaticText4_MouseExit},
        {&wHelp::StaticText5_MouseDown, &wHelp::StaticText5_MouseUp, &wHelp::StaticText5_MouseEnter,
            &wHelp::StaticText5_MouseExit},
        {&wHelp::StaticText7_MouseDown, &wHelp::StaticText7_MouseUp, &wHelp::StaticText7_MouseEnter,
            &wHelp::StaticText7_MouseExit},
        {&wHelp::StaticText8_MouseDown, &wHelp::StaticText8_MouseUp, &wHelp::StaticText8_MouseEnter,
            &wHelp::StaticText8_MouseExit},
        {&wHelp::StaticText9_MouseDown, &wHelp::StaticText9_MouseUp, &wHelp::StaticText9_MouseEnter,
            &wHelp::StaticText9_MouseExit},
    };
    // Tab order runs 0 for the text area, 1 for the link, then 2 to 8 for the seven topics; the
    // canvas takes the 9 left after the loop.
    int tabIndex = 2;
    for (std::size_t i = 0; i < std::size(kTopics); ++i) {
        const Topic& t = kTopics[i];
        // Label 7, for example, becomes "StaticText7", the name its handlers and LabelNumbered
        // use.
        const std::string name = "StaticText" + std::to_string(t.label);
        makeLabel(name,
            LabelRecord(name, 20, t.top, 175, tabIndex++, {.text = t.caption, .color = kBlue, .underline = true}),
            topicHandlers[i]);
    }

    CreateCanvas(*this, "Canvas1", ::Dozed(),
        TabStopControl("Canvas1", 31, 274, 132, 176, tabIndex)
            .Bool("EraseBackground", true)
            .Bool("DoubleBuffer", false)
            .Bool("AcceptFocus", false)
            .Bool("AcceptTabs", false)
            .Bool("UseFocusRing", true));
}

// Routes the File > Print menu item on the target window to FilePrint_Action.
void wHelp::AddMenuHandlers(Ref<Window> target) { BindMenuHandler(target, "FilePrint", &wHelp::FilePrint_Action); }

void wHelp::Event_Open()
{
    EditField1()->SetTextFont(mGlobals::sTheFont);
    EditField1()->SetTextSize(mGlobals::iTheFontSize);
    // The same numbers as the labels made in CreateControls0; 6 is left out because no StaticText6
    // is made.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9}) {
        LabelNumbered(n)->SetTextFont(mGlobals::sTheFont);
        LabelNumbered(n)->SetTextSize(mGlobals::iTheFontSize);
    }
    StaticText1()->SetText(kProductWebPage);
    // Opens on ReadMeFirstMac0, a text that none of the topic labels loads again.
    EditField1()->SetText(::ReadMeFirstMac0());
}

// Whenever the help window comes to the front, a printing hint that is still open is closed and
// its flag is cleared.
void wHelp::Event_Activate() { CloseHintIfOpen(mGlobals::bPrintWinOpen, ::wPrintMsg); }

void wHelp::Event_EnableMenuItems() { FilePrint()->SetEnabled(true); }

// Shows the printing hint only while bPrintOK is false; the hint's own Event_Open then sets
// bPrintWinOpen.
bool wHelp::FilePrint_Action()
{
    if (!mGlobals::bPrintOK)
        ::wPrintMsg()->Show();
    // With printing enabled the help window has nothing of its own to print.
    return false;
}

void wHelp::PointAt(int label) { LabelNumbered(label)->SetMouseCursor(MouseCursor::FingerPointer); }
void wHelp::LeaveLabel(int label) { LabelNumbered(label)->SetMouseCursor(MouseCursor::StandardPointer); }

void wHelp::ShowTopic(const std::string& text)
{
    EditField1()->SetText(text);
    EditField1()->Refresh(true);
}

// Each MouseDown only returns true; the action happens in the matching MouseUp.
bool wHelp::StaticText1_MouseDown(int, int) { return true; }
// Opens the same product web page whose address Event_Open wrote into this label.
void wHelp::StaticText1_MouseUp(int, int) { ShowURL(kProductWebPage); }
void wHelp::StaticText1_MouseEnter() { PointAt(1); }
void wHelp::StaticText1_MouseExit() { LeaveLabel(1); }

void wHelp::StaticText2_MouseEnter() { PointAt(2); }
void wHelp::StaticText2_MouseExit() { LeaveLabel(2); }
bool wHelp::StaticText2_MouseDown(int, int) { return true; }
// Topic texts run one below their label numbers: labels 2 to 5 read texts 1 to 4, then labels 7 to
// 9 read texts 6 to 8.
void wHelp::StaticText2_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac1()); }

void wHelp::StaticText3_MouseEnter() { PointAt(3); }
void wHelp::StaticText3_MouseExit() { LeaveLabel(3); }
bool wHelp::StaticText3_MouseDown(int, int) { return true; }
void wHelp::StaticText3_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac2()); }

void wHelp::StaticText4_MouseEnter() { PointAt(4); }
void wHelp::StaticText4_MouseExit() { LeaveLabel(4); }
bool wHelp::StaticText4_MouseDown(int, int) { return true; }
void wHelp::StaticText4_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac3()); }

void wHelp::StaticText5_MouseEnter() { PointAt(5); }
void wHelp::StaticText5_MouseExit() { LeaveLabel(5); }
bool wHelp::StaticText5_MouseDown(int, int) { return true; }
void wHelp::StaticText5_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac4()); }

void wHelp::StaticText7_MouseEnter() { PointAt(7); }
bool wHelp::StaticText7_MouseDown(int, int) { return true; }
void wHelp::StaticText7_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac6()); }
void wHelp::StaticText7_MouseExit() { LeaveLabel(7); }

void wHelp::StaticText8_MouseEnter() { PointAt(8); }
void wHelp::StaticText8_MouseExit() { LeaveLabel(8); }
bool wHelp::StaticText8_MouseDown(int, int) { return true; }
void wHelp::StaticText8_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac7()); }

void wHelp::StaticText9_MouseEnter() { PointAt(9); }
void wHelp::StaticText9_MouseExit() { LeaveLabel(9); }
bool wHelp::StaticText9_MouseDown(int, int) { return true; }
void wHelp::StaticText9_MouseUp(int, int) { ShowTopic(::ReadMeFirstMac8()); }

} // namespace hueberry

Ref<hueberry::wHelp> wHelp() { return ImplicitWindow<hueberry::wHelp>(); }
