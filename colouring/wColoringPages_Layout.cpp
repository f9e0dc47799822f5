// The colouring window's frame, its controls in the order of creation, and their handlers.

#include "colouring/wColoringPages.h"

#include "classlib/ui/WindowClasses.h"
#include "shell/common/MenuBar1.h"

using namespace classlib;

namespace hueberry {

namespace {

constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);

// Swatch N: top of the swatch, top of its number, the number's text colour.
struct SwatchPlace {
    int top;
    int numberTop;
    Color numberColor;
};

constexpr SwatchPlace kSwatches[20] = {
    {7, 13, kBlack}, {38, 44, kBlack}, {69, 75, kBlack}, {100, 106, kBlack}, {130, 136, kBlack},
    {160, 166, kBlack}, {191, 197, kBlack}, {222, 228, kBlack}, {253, 259, kBlack}, {284, 290, kWhite},
    {315, 321, kBlack}, {346, 352, kBlack}, {377, 383, kBlack}, {408, 415, kBlack}, {439, 444, kWhite},
    {470, 476, kBlack}, {501, 506, kBlack}, {532, 538, kBlack}, {563, 569, kWhite}, {594, 599, kBlack},
};

DesignerRecord& Text(DesignerRecord& r, const std::string& text, const std::string& font, int size, Color color,
    int align)
{
    return r.Text("Text", text).Text("TextFont", font).Int("TextSize", size).Colour("TextColor", color)
        .Int("TextAlign", align).Bool("Multiline", false).Bool("Bold", false).Bool("Italic", false)
        .Bool("Underline", false).Text("DataSource", "").Text("DataField", "");
}

DesignerRecord Bevel(const std::string& name, int left, int top, int width, const std::string& caption,
    const std::string& font, int size, int tabIndex)
{
    DesignerRecord r = PlacedControl(name, left, top, width, 22, tabIndex);
    r.Text("Caption", caption).Text("TextFont", font).Int("TextSize", size).Bool("TabStop", true)
        .Bool("AcceptFocus", false).Int("CaptionAlign", 3).Int("CaptionPlacement", 1).Int("CaptionDelta", 0)
        .Int("IconAlign", 0).Int("IconDX", 0).Int("IconDY", 0).Int("Bevel", 0).Int("HasMenu", 0)
        .Bool("Value", false).Int("MenuValue", 0).Int("ButtonType", 0).Bool("Bold", false)
        .Bool("Italic", false).Bool("Underline", false);
    return r;
}

DesignerRecord Box(const std::string& name, int left, int top, int width, int height, Color fill, int tabIndex)
{
    DesignerRecord r = PlacedControl(name, left, top, width, height, tabIndex);
    r.Colour("FillColor", fill).Int("BorderWidth", 1).Colour("TopLeftColor", kBlack)
        .Colour("BottomRightColor", kBlack);
    return r;
}

} // namespace

void wColoringPages::stColorIndexNum::Constructor(std::int32_t index)
{
    SetProperties(DesignerRecord().Int("Index", index));
}

void wColoringPages::Layout()
{
    SetMenuBar(::MenuBar1());
    SetProperties(DesignerRecord()
                      .Int("Width", 895)
                      .Int("Height", 685)
                      .Int("MinWidth", 895)
                      .Int("MinHeight", 685)
                      .Int("MaxWidth", 900)
                      .Int("MaxHeight", 685)
                      .Bool("Resizeable", false)
                      .Bool("LiveResize", false)
                      .Bool("CloseButton", false)
                      .Bool("MinimizeButton", true)
                      .Bool("MaximizeButton", false)
                      .Text("Title", "")
                      .Int("Frame", 9)
                      .Int("Placement", 2)
                      .Bool("Composite", true)
                      .Bool("HasBackColor", false)
                      .Colour("BackColor", RGB(0xB3, 0xB3, 0xB3))
                      .Bool("Visible", true)
                      .Bool("FullScreen", false)
                      .Bool("MenuBarVisible", true)
                      .Int("MacProcID", 0));
}

void wColoringPages::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

namespace {

// Creation of one control: made, registered under its name, found again, given its record.
template <class C>
Ref<C> Create(Window& w, const std::string& name, const DesignerRecord& record)
{
    auto c = w.NewControl<C>();
    w.AddControl(c, name);
    w.Find<C>(name)->SetProperties(record);
    return c;
}

} // namespace

void wColoringPages::CreateControls0()
{
    // Each handler is reached through the window it is bound to.
    auto self = [this] { return this; };
    auto bindDown = [&](const std::string& name, std::function<bool(int, int)> h) {
        InstallInstanceEventHandler(*ControlNamed(name), "MouseDown", "( Int32, Int32 ) as Boolean", std::move(h));
    };
    auto bindUp = [&](const std::string& name, std::function<void(int, int)> h) {
        InstallInstanceEventHandler(*ControlNamed(name), "MouseUp", "( Int32, Int32 )", std::move(h));
    };
    auto bindPlain = [&](const std::string& name, const char* event, std::function<void()> h) {
        InstallInstanceEventHandler(*ControlNamed(name), event, "(  )", std::move(h));
    };

    // 1: the page canvas.
    {
        DesignerRecord r = PlacedControl("Canvas1", 12, 10, 800, 600, 0);
        r.Bool("TabStop", true).Bool("AcceptFocus", false).Bool("AcceptTabs", false).Bool("UseFocusRing", true)
            .Bool("DoubleBuffer", false).Bool("EraseBackground", true);
        Create<Canvas>(*this, "Canvas1", r);
        bindDown("Canvas1", [self](int x, int y) { return self()->Canvas1_MouseDown(x, y); });
        bindUp("Canvas1", [self](int x, int y) { self()->Canvas1_MouseUp(x, y); });
        InstallInstanceEventHandler(*ControlNamed("Canvas1"), "Paint", "( Graphics )",
            std::function<void(Graphics&)>([self](Graphics& g) { self()->Canvas1_Paint(g); }));
    }
    // 2, 3: previous and next.
    Create<BevelButton>(*this, "bbPrevious", Bevel("bbPrevious", 12, 646, 50, "<", "Geneva", 18, 1));
    bindPlain("bbPrevious", "Action", [self] { self()->bbPrevious_Action(); });
    Create<BevelButton>(*this, "bbNext", Bevel("bbNext", 75, 646, 50, ">", "Geneva", 18, 2));
    bindPlain("bbNext", "Action", [self] { self()->bbNext_Action(); });
    // 4, 5: page label and caption (the caption lies below the window's bottom edge).
    {
        DesignerRecord r = PlacedControl("stPage", 12, 620, 250, 20, 3);
        Create<StaticText>(*this, "stPage", Text(r, "Page x of ..", "Geneva", 18, kBlack, 0));
    }
    {
        DesignerRecord r = PlacedControl("stCaption", 268, 706, 500, 20, 4);
        Create<StaticText>(*this, "stCaption", Text(r, "", "Geneva", 18, kBlack, 2));
        bindDown("stCaption", [self](int x, int y) { return self()->stCaption_MouseDown(x, y); });
        bindUp("stCaption", [self](int x, int y) { self()->stCaption_MouseUp(x, y); });
    }
    // 6 to 45: the swatches, each followed by its number.
    for (int n = 1; n <= 20; ++n) {
        const SwatchPlace& s = kSwatches[n - 1];
        const std::string swatch = "Rectangle" + std::to_string(n);
        Create<Rectangle>(*this, swatch, Box(swatch, 822, s.top, 64, 32, kWhite, 0));
        bindDown(swatch, [self, n](int x, int y) { return self()->Rectangle_MouseDown(n, x, y); });
        bindUp(swatch, [self, n](int x, int y) { self()->Rectangle_MouseUp(n, x, y); });

        auto number = NewControl<stColorIndexNum>();
        number->Constructor(n);
        AddControl(number, "stColorIndexNum");
        DesignerRecord r = PlacedControl("stColorIndexNum", 842, s.numberTop, 23, 20, 0, n, swatch);
        Find<StaticText>("stColorIndexNum", n)
            ->SetProperties(Text(r, std::to_string(n), "Geneva", 10, s.numberColor, 1));
    }
    // 46: the current-colour circle.
    {
        DesignerRecord r = PlacedControl("ovlCurrentColor", 830, 632, 49, 49, 0);
        r.Colour("FillColor", kWhite).Colour("BorderColor", kBlack).Int("BorderWidth", 2);
        Create<Oval>(*this, "ovlCurrentColor", r);
        bindDown("ovlCurrentColor", [self](int x, int y) { return self()->ovlCurrentColor_MouseDown(x, y); });
        bindUp("ovlCurrentColor", [self](int x, int y) { self()->ovlCurrentColor_MouseUp(x, y); });
    }
    // 47, 48: right and bottom bars of the canvas frame.
    Create<Rectangle>(*this, "Rectangle21", Box("Rectangle21", 812, 8, 5, 605, kBlack, 0));
    Create<Rectangle>(*this, "Rectangle22", Box("Rectangle22", 7, 610, 810, 5, kBlack, 0));
}

void wColoringPages::CreateControls1()
{
    auto self = [this] { return this; };
    // 49, 50: left and top bars of the canvas frame.
    Create<Rectangle>(*this, "Rectangle23", Box("Rectangle23", 7, 5, 5, 610, kBlack, 0));
    Create<Rectangle>(*this, "Rectangle24", Box("Rectangle24", 7, 5, 810, 5, kBlack, 0));
    // 51, 52: the "D" and "L" labels.
    const struct {
        const char* name;
        int left;
        const char* text;
        int tabIndex;
    } keys[] = {{"StaticText1", 820, "D", 32}, {"StaticText2", 876, "L", 33}};
    for (const auto& k : keys) {
        DesignerRecord r = PlacedControl(k.name, k.left, 631, 12, 12, k.tabIndex);
        Create<StaticText>(*this, k.name, Text(r, k.text, "Geneva", 10, kBlack, 1));
    }
    auto bind = [&](const std::string& name, bool dark) {
        Control& c = *ControlNamed(name);
        InstallInstanceEventHandler(c, "MouseDown", "( Int32, Int32 ) as Boolean",
            std::function<bool(int, int)>([self, dark](int x, int y) {
                return dark ? self()->StaticText1_MouseDown(x, y) : self()->StaticText2_MouseDown(x, y);
            }));
        InstallInstanceEventHandler(*ControlNamed(name), "MouseEnter", "(  )", std::function<void()>([self, dark] {
            dark ? self()->StaticText1_MouseEnter() : self()->StaticText2_MouseEnter();
        }));
        InstallInstanceEventHandler(*ControlNamed(name), "MouseExit", "(  )", std::function<void()>([self, dark] {
            dark ? self()->StaticText1_MouseExit() : self()->StaticText2_MouseExit();
        }));
        InstallInstanceEventHandler(*ControlNamed(name), "MouseUp", "( Int32, Int32 )",
            std::function<void(int, int)>([self, dark](int x, int y) {
                dark ? self()->StaticText1_MouseUp(x, y) : self()->StaticText2_MouseUp(x, y);
            }));
    };
    bind("StaticText1", true);
    bind("StaticText2", false);
    // 53: RANDOM.
    Create<BevelButton>(*this, "BevelButton1", Bevel("BevelButton1", 136, 646, 75, "RANDOM", "System", 12, 34));
    InstallInstanceEventHandler(*ControlNamed("BevelButton1"), "Action", "(  )",
        std::function<void()>([self] { self()->BevelButton1_Action(); }));
    // 54, 55: the note player and the tone timer, never drawn.
    Create<NotePlayer>(*this, "NotePlayer1",
        DesignerRecord().Text("Name", "NotePlayer1").Int("Index", kNoIndex).Int("TabPanelIndex", 0)
            .Int("Instrument", 12));
    {
        auto timer = NewControl<class Timer2>();
        timer->SetWindow(this);
        AddControl(timer, "Timer2");
        Find<Timer>("Timer2")->SetProperties(DesignerRecord().Int("Mode", 0).Int("Period", 100));
        InstallInstanceEventHandler(*ControlNamed("Timer2"), "Action", "(  )",
            std::function<void()>([self] { self()->Timer2_Action(); }));
    }
    // 56: the "Numbers" box.
    {
        DesignerRecord r = PlacedControl("chOverlay", 386, 620, 100, 20, 35);
        r.Text("Caption", "Numbers").Text("TextFont", "Geneva").Int("TextSize", 18).Bool("Value", true)
            .Int("State", 1).Bool("TabStop", true).Bool("Bold", false).Bool("Italic", false)
            .Bool("Underline", false).Text("DataSource", "").Text("DataField", "");
        Create<CheckBox>(*this, "chOverlay", r);
        InstallInstanceEventHandler(*ControlNamed("chOverlay"), "Action", "(  )",
            std::function<void()>([self] { self()->chOverlay_Action(); }));
    }
}

void wColoringPages::AddMenuHandlers(Ref<Window> target)
{
    auto w = target.As<wColoringPages>();
    Window* raw = w.get();
    w->AddMenuHandler("FilePrint", "(  ) as Boolean",
        [raw] { return static_cast<wColoringPages*>(raw)->FilePrint_Action(); });
}

Ref<MenuItem> wColoringPages::mHelp() const { return WindowMenuItem<MenuItem>(*this, "mHelp"); }
Ref<MenuItem> wColoringPages::mHelpWith() const { return WindowMenuItem<MenuItem>(*this, "mHelpWith"); }
Ref<PrefsMenuItem> wColoringPages::EditPreferences() const
{
    return WindowMenuItem<PrefsMenuItem>(*this, "EditPreferences");
}
Ref<AppleMenuItem> wColoringPages::HelpAbout() const { return WindowMenuItem<AppleMenuItem>(*this, "HelpAbout"); }
Ref<MenuItem> wColoringPages::FileMenu() const { return WindowMenuItem<MenuItem>(*this, "FileMenu"); }
Ref<QuitMenuItem> wColoringPages::FileQuit() const { return WindowMenuItem<QuitMenuItem>(*this, "FileQuit"); }
Ref<MenuItem> wColoringPages::FilePrint() const { return WindowMenuItem<MenuItem>(*this, "FilePrint"); }

} // namespace hueberry

namespace {
// Known by name too: the tone routines below this window reach it so.
const WindowClass<hueberry::wColoringPages> kClass("wColoringPages.wColoringPages");
} // namespace

Ref<hueberry::wColoringPages> wColoringPages()
{
    return ImplicitWindow<hueberry::wColoringPages>("wColoringPages.wColoringPages");
}
