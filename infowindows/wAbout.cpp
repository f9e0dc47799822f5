#include "infowindows/wAbout.h"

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
DesignerRecord Visual(const std::string& name, int left, int top, int width, int height, int tabIndex,
    const std::string& initialParent = "")
{
    return PlacedControl(name, left, top, width, height, tabIndex, kNoIndex, initialParent).Bool("TabStop", true);
}

// The credit lines: two fixed in the layout, two set when the window opens.
constexpr const char* kMakersLine = "Made by the Hueberry team.";
constexpr const char* kFreeLine = "Hueberry is free to use and to share.";
constexpr const char* kPicturesLine = "Coloring pages adapted from OpenMoji (openmoji.org).";
constexpr const char* kLicenceLine = "Pictures licensed under CC BY-SA 4.0.";

// A one-line, left-aligned label in "Geneva" 10.
DesignerRecord Label(const std::string& name, int left, int top, int width, const std::string& text, int tabIndex,
    Color color = kBlack, bool underline = false, const std::string& initialParent = "")
{
    DesignerRecord r = Visual(name, left, top, width, 20, tabIndex, initialParent);
    r.Text("Text", text).Text("TextFont", "Geneva").Int("TextSize", 10).Bool("Bold", false).Bool("Italic", false)
        .Bool("Underline", underline).Colour("TextColor", color).Int("TextAlign", 0).Bool("Multiline", false)
        .Text("DataSource", "").Text("DataField", "");
    return r;
}

DesignerRecord PictureCanvas(const std::string& name, int left, int top, int width, int height, int tabIndex,
    bool focusRing)
{
    DesignerRecord r = Visual(name, left, top, width, height, tabIndex);
    r.Bool("UseFocusRing", focusRing).Bool("AcceptFocus", false).Bool("AcceptTabs", false)
        .Bool("DoubleBuffer", false).Bool("EraseBackground", true);
    return r;
}

template <class C>
Ref<C> Create(Window& w, const std::string& name, const DesignerRecord& record)
{
    w.AddControl(w.NewControl<C>(), name);
    auto c = w.Find<C>(name);
    c->SetProperties(record);
    return c;
}

} // namespace

void wAbout::Layout()
{
    // The stored height (303) is more than the stored maximum (280): a window that cannot be
    // resized shows its designed size, so the bear and the link below 280 stay in view.
    SetProperties(DesignerRecord()
                      .Int("Placement", 2)
                      .Int("Width", 570)
                      .Int("Height", 303)
                      .Int("MinWidth", 570)
                      .Int("MinHeight", 280)
                      .Int("MaxWidth", 570)
                      .Int("MaxHeight", 280)
                      .Int("Frame", 0)
                      .Bool("Composite", false)
                      .Bool("HasBackColor", true)
                      .Colour("BackColor", kWhite)
                      .Text("Title", "About")
                      .Bool("Visible", true)
                      .Bool("FullScreen", false)
                      .Bool("MenuBarVisible", true)
                      .Bool("CloseButton", true)
                      .Bool("Resizeable", false)
                      .Bool("LiveResize", false)
                      .Bool("MaximizeButton", false)
                      .Bool("MinimizeButton", true)
                      .Int("MacProcID", 0));
}

void wAbout::CreateControls() { CreateControls0(); }

void wAbout::CreateControls0()
{
    AddControl(NewControl<Canvas>(), "Canvas1");
    Canvas1()->SetBackdrop(::Logo());
    Canvas1()->SetProperties(PictureCanvas("Canvas1", 60, 2, 484, 205, 0, true));

    Create<StaticText>(*this, "StaticText2", Label("StaticText2", 60, 187, 300, "-", 0, kBlack, false, "Canvas1"));

    AddControl(NewControl<Canvas>(), "Canvas2");
    Canvas2()->SetBackdrop(::bear());
    Canvas2()->SetProperties(PictureCanvas("Canvas2", 460, 202, 113, 101, 1, false));

    {
        DesignerRecord r = Visual("Rectangle1", -56, -10, 101, 320, 2);
        r.Colour("FillColor", kBlue).Int("BorderWidth", 3).Colour("TopLeftColor", kBlack)
            .Colour("BottomRightColor", kBlack);
        Create<Rectangle>(*this, "Rectangle1", r);
    }

    Create<StaticText>(*this, "StaticText3", Label("StaticText3", 60, 262, 388, "", 3));

    Create<StaticText>(*this, "StaticText4", Label("StaticText4", 60, 279, 394, "-", 4, kRed, true));
    Control& link = *ControlNamed("StaticText4");
    InstallInstanceEventHandler(link, "MouseEnter", "(  )", std::function<void()>([this] { StaticText4_MouseEnter(); }));
    InstallInstanceEventHandler(link, "MouseExit", "(  )", std::function<void()>([this] { StaticText4_MouseExit(); }));
    InstallInstanceEventHandler(link, "MouseDown", "( Int32, Int32 ) as Boolean",
        std::function<bool(int, int)>([this](int x, int y) { return StaticText4_MouseDown(x, y); }));
    InstallInstanceEventHandler(link, "MouseUp", "( Int32, Int32 )",
        std::function<void(int, int)>([this](int x, int y) { StaticText4_MouseUp(x, y); }));

    Create<StaticText>(*this, "StaticText1", Label("StaticText1", 60, 243, 388, "", 5));
    Create<StaticText>(*this, "StaticText5", Label("StaticText5", 60, 206, 386, kMakersLine, 6));
    Create<StaticText>(*this, "StaticText6", Label("StaticText6", 59, 224, 383, kFreeLine, 7));
}

void wAbout::Event_Open()
{
    StaticText2()->SetTextFont(mGlobals::sTheFont);
    StaticText2()->SetText("v1.0 for ");
    StaticText2()->SetText(StaticText2()->Text() + "Linux");

    StaticText1()->SetTextFont(mGlobals::sTheFont);
    StaticText1()->SetText(kPicturesLine);

    StaticText3()->SetTextFont(mGlobals::sTheFont);
    StaticText3()->SetText(kLicenceLine);

    StaticText4()->SetTextFont(mGlobals::sTheFont);
    StaticText4()->SetText(kProductWebPage);
}

void wAbout::StaticText4_MouseEnter() { StaticText4()->SetMouseCursor(MouseCursor::FingerPointer); }
void wAbout::StaticText4_MouseExit() { StaticText4()->SetMouseCursor(MouseCursor::StandardPointer); }
bool wAbout::StaticText4_MouseDown(int, int) { return true; }
void wAbout::StaticText4_MouseUp(int, int) { ShowURL(kProductWebPage); }

} // namespace hueberry

Ref<hueberry::wAbout> wAbout() { return ImplicitWindow<hueberry::wAbout>("wAbout.wAbout"); }
