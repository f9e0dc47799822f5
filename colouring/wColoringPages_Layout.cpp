// The colouring window's frame, its controls in the order of creation, and their handlers.

#include "colouring/wColoringPages.h"

#include "common/MenuBar1.h"

using namespace classlib;

namespace hueberry {

namespace {

// Swatch N: top of the swatch, top of its number, the number's text colour.
struct SwatchPlace {
    int top;
    int numberTop;
    Color numberColor;
};

// Entry n - 1 places swatch n; the tops step by about 31 pixels from 7 down to 594, and the
// entries for swatches 10, 15 and 19 draw their numbers in white, all others in black.
constexpr SwatchPlace kSwatches[20] = {
    {7, 13, kBlack}, {38, 44, kBlack}, {69, 75, kBlack}, {100, 106, kBlack}, {130, 136, kBlack},
    {160, 166, kBlack}, {191, 197, kBlack}, {222, 228, kBlack}, {253, 259, kBlack}, {284, 290, kWhite},
    {315, 321, kBlack}, {346, 352, kBlack}, {377, 383, kBlack}, {408, 415, kBlack}, {439, 444, kWhite},
    {470, 476, kBlack}, {501, 506, kBlack}, {532, 538, kBlack}, {563, 569, kWhite}, {594, 599, kBlack},
};

// A single-line label of this window.
DesignerRecord Label(DesignerRecord placed, const TextLook& look)
{
    // Every label of this window goes through here, so all of them take the same list of text
    // properties, whatever look is passed.
    return WithText(std::move(placed), look,
        "Text TextFont TextSize TextColor TextAlign Multiline Bold Italic Underline DataSource DataField");
}

DesignerRecord Bevel(const std::string& name, int left, int top, int width, const std::string& caption,
    const std::string& font, int size, int tabIndex)
{
    // Every bevel button is 22 pixels high and differs only in name, place, width, caption, font,
    // size and tab index; Value false makes each one start unpressed.
    return PlacedControl(name, left, top, width, 22, tabIndex)
        .Text("Caption", caption)
        .Text("TextFont", font)
        .Int("TextSize", size)
        .Bool("TabStop", true)
        .Bool("AcceptFocus", false)
        .Int("CaptionAlign", 3)
        .Int("CaptionPlacement", 1)
        .Int("CaptionDelta", 0)
        .Int("IconAlign", 0)
        .Int("IconDX", 0)
        .Int("IconDY", 0)
        .Int("Bevel", 0)
        .Int("HasMenu", 0)
        .Bool("Value", false)
        .Int("MenuValue", 0)
        .Int("ButtonType", 0)
        .Bool("Bold", false)
        .Bool("Italic", false)
        .Bool("Underline", false);
}

DesignerRecord Box(const std::string& name, int left, int top, int width, int height, Color fill, int tabIndex)
{
    // Each box has a one-pixel black border; the swatches pass white and are recoloured from
    // kSwatchColors in Event_Open, while the frame bars pass black.
    return PlacedControl(name, left, top, width, height, tabIndex)
        .Colour("FillColor", fill)
        .Int("BorderWidth", 1)
        .Colour("TopLeftColor", kBlack)
        .Colour("BottomRightColor", kBlack);
}

} // namespace

void wColoringPages::stColorIndexNum::Constructor(std::int32_t index)
{
    // The index is stored as the label's Index property; CreateControls0 calls this with the
    // swatch number n before the label is created.
    SetProperties(DesignerRecord().Int("Index", index));
}

void wColoringPages::Layout()
{
    // The shared MenuBar1 instance is made on its first use, so every window that calls it shows
    // the same bar.
    SetMenuBar(::MenuBar1());
    // The width may only range from 895 to 900 and the height is held at 685; closeButton false
    // leaves the window without a close button.
    SetProperties(FrameRecord({.title = "", .width = 895, .height = 685, .minWidth = 895, .minHeight = 685,
                                  .maxWidth = 900, .maxHeight = 685, .placement = 2, .frame = 9, .composite = true,
                                  .hasBackColor = false, .backColor = RGB(0xB3, 0xB3, 0xB3), .closeButton = false},
        "Width Height MinWidth MinHeight MaxWidth MaxHeight Resizeable LiveResize CloseButton MinimizeButton "
        "MaximizeButton Title Frame Placement Composite HasBackColor BackColor Visible FullScreen MenuBarVisible "
        "MacProcID"));
}

void wColoringPages::CreateControls()
{
    // Controls 1 to 48 come from CreateControls0 and 49 to 56 from CreateControls1, so this order
    // keeps the numbering of the comments below.
    CreateControls0();
    CreateControls1();
}

void wColoringPages::CreateControls0()
{
    // 1: the page canvas.
    CreateControl<Canvas>(*this, "Canvas1",
        PlacedControl("Canvas1", 12, 10, 800, 600, 0)
            .Bool("TabStop", true)
            .Bool("AcceptFocus", false)
            .Bool("AcceptTabs", false)
            .Bool("UseFocusRing", true)
            .Bool("DoubleBuffer", false)
            .Bool("EraseBackground", true));
    BindEvent(*this, "Canvas1", "MouseDown", &wColoringPages::Canvas1_MouseDown);
    // The click's work is done on MouseUp; Canvas1_MouseDown only returns true.
    BindEvent(*this, "Canvas1", "MouseUp", &wColoringPages::Canvas1_MouseUp);
    BindEvent(*this, "Canvas1", "Paint", &wColoringPages::Canvas1_Paint);
    // 2, 3: previous and next.
    CreateControl<BevelButton>(*this, "bbPrevious", Bevel("bbPrevious", 12, 646, 50, "<", "Geneva", 18, 1));
    BindEvent(*this, "bbPrevious", "Action", &wColoringPages::bbPrevious_Action);
    CreateControl<BevelButton>(*this, "bbNext", Bevel("bbNext", 75, 646, 50, ">", "Geneva", 18, 2));
    BindEvent(*this, "bbNext", "Action", &wColoringPages::bbNext_Action);
    // 4, 5: page label and caption (the caption lies below the window's bottom edge).
    CreateControl<StaticText>(*this, "stPage",
        Label(PlacedControl("stPage", 12, 620, 250, 20, 3), {.text = "Page x of ..", .size = 18}));
    CreateControl<StaticText>(*this, "stCaption",
        Label(PlacedControl("stCaption", 268, 706, 500, 20, 4), {.text = "", .size = 18, .align = 2}));
    BindEvent(*this, "stCaption", "MouseDown", &wColoringPages::stCaption_MouseDown);
    BindEvent(*this, "stCaption", "MouseUp", &wColoringPages::stCaption_MouseUp);
    // 6 to 45: the swatches, each followed by its number.
    for (int n = 1; n <= 20; ++n) {
        // n runs from 1 to 20, so n - 1 indexes kSwatches from 0 to 19.
        const SwatchPlace& s = kSwatches[n - 1];
        const std::string swatch = "Rectangle" + std::to_string(n);
        CreateControl<Rectangle>(*this, swatch, Box(swatch, 822, s.top, 64, 32, kWhite, 0));
        // Each lambda captures its own n by value, so all twenty swatches share one handler pair
        // that still knows which swatch was clicked; Rectangle_MouseUp uses n to choose Swatch(n)
        // and the tone.
        BindEvent<bool(int, int)>(*this, swatch, "MouseDown",
            [this, n](int x, int y) { return Rectangle_MouseDown(n, x, y); });
        BindEvent<void(int, int)>(*this, swatch, "MouseUp", [this, n](int x, int y) { Rectangle_MouseUp(n, x, y); });

        // All twenty number labels share the name stColorIndexNum; the n given to Constructor and
        // to PlacedControl is what tells them apart.
        auto number = NewControl<stColorIndexNum>();
        number->Constructor(n);
        CreateControl(*this, number, "stColorIndexNum",
            Label(PlacedControl("stColorIndexNum", 842, s.numberTop, 23, 20, 0, n, swatch),
                {.text = std::to_string(n), .size = 10, .color = s.numberColor, .align = 1}));
    }
    // 46: the current-colour circle.
    CreateControl<Oval>(*this, "ovlCurrentColor",
        PlacedControl("ovlCurrentColor", 830, 632, 49, 49, 0)
            .Colour("FillColor", kWhite)
            .Colour("BorderColor", kBlack)
            .Int("BorderWidth", 2));
    // A click on the circle opens the current-colour hint window on MouseUp.
    BindEvent(*this, "ovlCurrentColor", "MouseDown", &wColoringPages::ovlCurrentColor_MouseDown);
    BindEvent(*this, "ovlCurrentColor", "MouseUp", &wColoringPages::ovlCurrentColor_MouseUp);
    // 47, 48: right and bottom bars of the canvas frame.
    CreateControl<Rectangle>(*this, "Rectangle21", Box("Rectangle21", 812, 8, 5, 605, kBlack, 0));
    CreateControl<Rectangle>(*this, "Rectangle22", Box("Rectangle22", 7, 610, 810, 5, kBlack, 0));
}

void wColoringPages::CreateControls1()
{
    // 49, 50: left and top bars of the canvas frame.
    CreateControl<Rectangle>(*this, "Rectangle23", Box("Rectangle23", 7, 5, 5, 610, kBlack, 0));
    CreateControl<Rectangle>(*this, "Rectangle24", Box("Rectangle24", 7, 5, 810, 5, kBlack, 0));
    // 51, 52: the "D" and "L" labels.
    CreateControl<StaticText>(*this, "StaticText1",
        Label(PlacedControl("StaticText1", 820, 631, 12, 12, 32), {.text = "D", .size = 10, .align = 1}));
    CreateControl<StaticText>(*this, "StaticText2",
        Label(PlacedControl("StaticText2", 876, 631, 12, 12, 33), {.text = "L", .size = 10, .align = 1}));
    // Each letter turns bold while the pointer is over it and opens its hint window on MouseUp.
    BindEvent(*this, "StaticText1", "MouseDown", &wColoringPages::StaticText1_MouseDown);
    BindEvent(*this, "StaticText1", "MouseEnter", &wColoringPages::StaticText1_MouseEnter);
    BindEvent(*this, "StaticText1", "MouseExit", &wColoringPages::StaticText1_MouseExit);
    BindEvent(*this, "StaticText1", "MouseUp", &wColoringPages::StaticText1_MouseUp);
    BindEvent(*this, "StaticText2", "MouseDown", &wColoringPages::StaticText2_MouseDown);
    BindEvent(*this, "StaticText2", "MouseEnter", &wColoringPages::StaticText2_MouseEnter);
    BindEvent(*this, "StaticText2", "MouseExit", &wColoringPages::StaticText2_MouseExit);
    BindEvent(*this, "StaticText2", "MouseUp", &wColoringPages::StaticText2_MouseUp);
    // 53: RANDOM.
    CreateControl<BevelButton>(*this, "BevelButton1",
        Bevel("BevelButton1", 136, 646, 75, "RANDOM", "System", 12, 34));
    BindEvent(*this, "BevelButton1", "Action", &wColoringPages::BevelButton1_Action);
    // 54, 55: the note player and the tone timer, never drawn.
    CreateControl<NotePlayer>(*this, "NotePlayer1",
        DesignerRecord().Text("Name", "NotePlayer1").Int("Index", kNoIndex).Int("TabPanelIndex", 0)
            .Int("Instrument", 12));
    // SetWindow runs before CreateControl, so the timer is tied to this window when it is created;
    // Mode 0 is the value Timer2_Action sets to stop it, so the timer starts stopped with a 100
    // period.
    auto timer = NewControl<class Timer2>();
    timer->SetWindow(this);
    CreateControl(*this, timer, "Timer2", DesignerRecord().Int("Mode", 0).Int("Period", 100));
    BindEvent(*this, "Timer2", "Action", &wColoringPages::Timer2_Action);
    // 56: the "Numbers" box.
    CreateControl<CheckBox>(*this, "chOverlay",
        PlacedControl("chOverlay", 386, 620, 100, 20, 35)
            .Text("Caption", "Numbers")
            .Text("TextFont", "Geneva")
            .Int("TextSize", 18)
            .Bool("Value", true)
            .Int("State", 1)
            .Bool("TabStop", true)
            .Bool("Bold", false)
            .Bool("Italic", false)
            .Bool("Underline", false)
            .Text("DataSource", "")
            .Text("DataField", ""));
    BindEvent(*this, "chOverlay", "Action", &wColoringPages::chOverlay_Action);
}

void wColoringPages::AddMenuHandlers(Ref<Window> target)
{
    // Only the Print item is handled here; it is bound on the target window passed in.
    BindMenuHandler(target, "FilePrint", &wColoringPages::FilePrint_Action);
}

} // namespace hueberry

// The global accessor returns the window's implicit instance, which Event_Open also uses to set
// the title.
Ref<hueberry::wColoringPages> wColoringPages() { return ImplicitWindow<hueberry::wColoringPages>(); }
