#include "infowindows/wHelp.h"

#include "infowindows/HintWindows.h"
#include "shell/common/MenuBar1.h"
#include "shell/common/ProductInfo.h"
#include "shell/common/ResourceItems.h"
#include "shell/common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);

// Every control of this window is a tab stop.
DesignerRecord Visual(const std::string& name, int left, int top, int width, int height, int tabIndex)
{
    return PlacedControl(name, left, top, width, height, tabIndex).Bool("TabStop", true);
}

// An underlined one-line label: the link (red, centred) or a topic (blue, left).
DesignerRecord Label(const std::string& name, int left, int top, int width, const std::string& text, Color color,
    int align, int tabIndex)
{
    DesignerRecord r = Visual(name, left, top, width, 20, tabIndex);
    r.Text("Text", text).Text("TextFont", "Geneva").Int("TextSize", 12).Bool("Bold", false).Bool("Italic", false)
        .Bool("Underline", true).Colour("TextColor", color).Int("TextAlign", align).Bool("Multiline", false)
        .Text("DataSource", "").Text("DataField", "");
    return r;
}

// The topic labels, top to bottom; StaticText6 was never part of the window.
struct Topic {
    int label;
    int top;
    const char* caption;
};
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
    SetProperties(DesignerRecord()
                      .Text("Title", "Help")
                      .Int("Width", 700)
                      .Int("Height", 500)
                      .Int("MinWidth", 700)
                      .Int("MinHeight", 500)
                      .Int("MaxWidth", 700)
                      .Int("MaxHeight", 500)
                      .Bool("Resizeable", false)
                      .Bool("LiveResize", false)
                      .Int("Frame", 0)
                      .Int("Placement", 0)
                      .Bool("Composite", true)
                      .Bool("HasBackColor", true)
                      .Colour("BackColor", kWhite)
                      .Bool("CloseButton", true)
                      .Bool("MinimizeButton", true)
                      .Bool("MaximizeButton", false)
                      .Bool("FullScreen", false)
                      .Bool("MenuBarVisible", true)
                      .Bool("Visible", true)
                      .Int("MacProcID", 0));
}

void wHelp::CreateControls() { CreateControls0(); }

void wHelp::CreateControls0()
{
    auto edit = NewControl<classlib::EditField>();
    AddControl(edit, "EditField1");
    {
        DesignerRecord r = Visual("EditField1", 201, 8, 493, 461, 0);
        r.Text("Text", "").Text("TextFont", "Geneva").Int("TextSize", 12).Bool("Bold", false).Bool("Italic", false)
            .Bool("Underline", false).Colour("TextColor", kBlack).Colour("BackColor", kWhite).Bool("ReadOnly", true)
            .Bool("Multiline", true).Bool("Styled", true).Bool("ScrollbarVertical", true).Bool("Border", true)
            .Bool("ScrollbarHorizontal", false).Bool("UseFocusRing", false).Bool("AcceptTabs", false)
            .Bool("Password", false).Int("LimitText", 0).Int("Alignment", 0).Text("DataSource", "")
            .Text("DataField", "");
        Find<classlib::EditField>("EditField1")->SetProperties(r);
    }

    // Each label is bound for its four events to the handlers named after it.
    struct Handlers {
        bool (wHelp::*down)(int, int);
        void (wHelp::*up)(int, int);
        void (wHelp::*enter)();
        void (wHelp::*exit)();
    };
    auto makeLabel = [this](const std::string& name, const DesignerRecord& record, const Handlers& h) {
        AddControl(NewControl<classlib::StaticText>(), name);
        Find<classlib::StaticText>(name)->SetProperties(record);
        Control& c = *ControlNamed(name);
        InstallInstanceEventHandler(c, "MouseDown", "( Int32, Int32 ) as Boolean",
            std::function<bool(int, int)>([this, h](int x, int y) { return (this->*h.down)(x, y); }));
        InstallInstanceEventHandler(c, "MouseUp", "( Int32, Int32 )",
            std::function<void(int, int)>([this, h](int x, int y) { (this->*h.up)(x, y); }));
        InstallInstanceEventHandler(
            c, "MouseEnter", "(  )", std::function<void()>([this, h] { (this->*h.enter)(); }));
        InstallInstanceEventHandler(c, "MouseExit", "(  )", std::function<void()>([this, h] { (this->*h.exit)(); }));
    };

    makeLabel("StaticText1", Label("StaticText1", 201, 473, 493, "-", kRed, 1, 1),
        {&wHelp::StaticText1_MouseDown, &wHelp::StaticText1_MouseUp, &wHelp::StaticText1_MouseEnter,
            &wHelp::StaticText1_MouseExit});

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
    int tabIndex = 2;
    for (std::size_t i = 0; i < std::size(kTopics); ++i) {
        const Topic& t = kTopics[i];
        const std::string name = "StaticText" + std::to_string(t.label);
        makeLabel(name, Label(name, 20, t.top, 175, t.caption, kBlue, 0, tabIndex++), topicHandlers[i]);
    }

    AddControl(NewControl<classlib::Canvas>(), "Canvas1");
    Canvas1()->SetBackdrop(::Dozed());
    {
        DesignerRecord r = Visual("Canvas1", 31, 274, 132, 176, tabIndex);
        r.Bool("EraseBackground", true).Bool("DoubleBuffer", false).Bool("AcceptFocus", false)
            .Bool("AcceptTabs", false).Bool("UseFocusRing", true);
        Canvas1()->SetProperties(r);
    }
}

void wHelp::AddMenuHandlers(Ref<Window> target)
{
    auto* help = static_cast<wHelp*>(target.get());
    help->AddMenuHandler("FilePrint", "(  ) as Boolean", [help] { return help->FilePrint_Action(); });
}

void wHelp::Event_Open()
{
    EditField1()->SetTextFont(mGlobals::sTheFont);
    EditField1()->SetTextSize(mGlobals::iTheFontSize);
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9}) {
        LabelNumbered(n)->SetTextFont(mGlobals::sTheFont);
        LabelNumbered(n)->SetTextSize(mGlobals::iTheFontSize);
    }
    StaticText1()->SetText(kProductWebPage);
    EditField1()->SetText(::ReadMeFirstMac0());
}

void wHelp::Event_Activate()
{
    if (mGlobals::bPrintWinOpen) {
        ::wPrintMsg()->Close();
        mGlobals::bPrintWinOpen = false;
    }
}

void wHelp::Event_EnableMenuItems() { FilePrint()->SetEnabled(true); }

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

bool wHelp::StaticText1_MouseDown(int, int) { return true; }
void wHelp::StaticText1_MouseUp(int, int) { ShowURL(kProductWebPage); }
void wHelp::StaticText1_MouseEnter() { PointAt(1); }
void wHelp::StaticText1_MouseExit() { LeaveLabel(1); }

void wHelp::StaticText2_MouseEnter() { PointAt(2); }
void wHelp::StaticText2_MouseExit() { LeaveLabel(2); }
bool wHelp::StaticText2_MouseDown(int, int) { return true; }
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

Ref<MenuItem> wHelp::mHelp() const { return WindowMenuItem<MenuItem>(*this, "mHelp"); }
Ref<MenuItem> wHelp::mHelpWith() const { return WindowMenuItem<MenuItem>(*this, "mHelpWith"); }
Ref<PrefsMenuItem> wHelp::EditPreferences() const { return WindowMenuItem<PrefsMenuItem>(*this, "EditPreferences"); }
Ref<AppleMenuItem> wHelp::HelpAbout() const { return WindowMenuItem<AppleMenuItem>(*this, "HelpAbout"); }
Ref<MenuItem> wHelp::FileMenu() const { return WindowMenuItem<MenuItem>(*this, "FileMenu"); }
Ref<QuitMenuItem> wHelp::FileQuit() const { return WindowMenuItem<QuitMenuItem>(*this, "FileQuit"); }
Ref<MenuItem> wHelp::FilePrint() const { return WindowMenuItem<MenuItem>(*this, "FilePrint"); }

} // namespace hueberry

Ref<hueberry::wHelp> wHelp() { return ImplicitWindow<hueberry::wHelp>("wHelp.wHelp"); }
