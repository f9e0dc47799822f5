/*
 * Builds the about window: the logo canvas with the version label inside it, the bear canvas, a
 * blue rectangle and five one-line labels. The layout fixes two credit lines. Event_Open fills the
 * version, picture credit, licence and link lines and gives them the shared font. The link label
 * shows a pointing cursor while the pointer is over it and opens the product web page on mouse-up.
 */
#include "infowindows/wAbout.h"

#include "infowindows/LabelRecord.h"
#include "common/ProductInfo.h"
#include "common/ResourceItems.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// The credit lines: two fixed in the layout, two set when the window opens.
constexpr const char* kMakersLine = "Made by the Hueberry team.";
constexpr const char* kFreeLine = "Hueberry is free to use and to share.";
constexpr const char* kPicturesLine = "Coloring pages adapted from OpenMoji (openmoji.org).";
constexpr const char* kLicenceLine = "Pictures licensed under CC BY-SA 4.0.";

// The version and credit lines: black "Geneva" 10.
TextLook Line(std::string_view text) { return {.text = text, .size = 10}; }

// Shared record for the two picture canvases; only the focus ring differs, on for the logo and off
// for the bear.
DesignerRecord PictureCanvas(const std::string& name, int left, int top, int width, int height, int tabIndex,
    bool focusRing)
{
    return TabStopControl(name, left, top, width, height, tabIndex)
        .Bool("UseFocusRing", focusRing)
        .Bool("AcceptFocus", false)
        .Bool("AcceptTabs", false)
        .Bool("DoubleBuffer", false)
        .Bool("EraseBackground", true);
}

} // namespace

void wAbout::Layout()
{
    // The stored height (303) is more than the stored maximum (280): a window that cannot be
    // resized shows its designed size, so the bear and the link below 280 stay in view.
    SetProperties(FrameRecord({.title = "About", .width = 570, .height = 303, .minWidth = 570, .minHeight = 280,
                                  .maxWidth = 570, .maxHeight = 280, .placement = 2, .frame = 0, .composite = false,
                                  .hasBackColor = true, .closeButton = true},
        "Placement Width Height MinWidth MinHeight MaxWidth MaxHeight Frame Composite HasBackColor BackColor Title "
        "Visible FullScreen MenuBarVisible CloseButton Resizeable LiveResize MaximizeButton MinimizeButton MacProcID"));
}

void wAbout::CreateControls() { CreateControls0(); }

void wAbout::CreateControls0()
{
    // The logo spans 60 to 544 across and 2 to 207 down. The version label at top 187 is made with
    // Canvas1 as its parent, so it lies over the logo's lower edge.
    CreateCanvas(*this, "Canvas1", ::Logo(), PictureCanvas("Canvas1", 60, 2, 484, 205, 0, true));
    CreateControl<StaticText>(*this, "StaticText2",
        LabelRecord("StaticText2", 60, 187, 300, 0, Line("-"), "Canvas1"));
    CreateCanvas(*this, "Canvas2", ::bear(), PictureCanvas("Canvas2", 460, 202, 113, 101, 1, false));
    // Starting at -56 by -10, the rectangle's 101 by 320 box shows only its right 45 pixels, a
    // band down the left side that reaches past the 303-pixel height.
    CreateControl<Rectangle>(*this, "Rectangle1",
        TabStopControl("Rectangle1", -56, -10, 101, 320, 2)
            .Colour("FillColor", kBlue)
            .Int("BorderWidth", 3)
            .Colour("TopLeftColor", kBlack)
            .Colour("BottomRightColor", kBlack));
    // Created blank; Event_Open writes the licence line into it.
    CreateControl<StaticText>(*this, "StaticText3", LabelRecord("StaticText3", 60, 262, 388, 3, Line("")));

    // The link is red and underlined, and its "-" placeholder is replaced by the web page address
    // when the window opens.
    CreateControl<StaticText>(*this, "StaticText4",
        LabelRecord("StaticText4", 60, 279, 394, 4, {.text = "-", .size = 10, .color = kRed, .underline = true}));
    BindEvent(*this, "StaticText4", "MouseEnter", &wAbout::StaticText4_MouseEnter);
    BindEvent(*this, "StaticText4", "MouseExit", &wAbout::StaticText4_MouseExit);
    // MouseDown only returns true; the page is opened in the MouseUp handler.
    BindEvent(*this, "StaticText4", "MouseDown", &wAbout::StaticText4_MouseDown);
    BindEvent(*this, "StaticText4", "MouseUp", &wAbout::StaticText4_MouseUp);

    CreateControl<StaticText>(*this, "StaticText1", LabelRecord("StaticText1", 60, 243, 388, 5, Line("")));
    CreateControl<StaticText>(*this, "StaticText5", LabelRecord("StaticText5", 60, 206, 386, 6, Line(kMakersLine)));
    CreateControl<StaticText>(*this, "StaticText6", LabelRecord("StaticText6", 59, 224, 383, 7, Line(kFreeLine)));
}

void wAbout::Event_Open()
{
    StaticText2()->SetTextFont(mGlobals::sTheFont);
    // The version line is built in two steps, "v1.0 for " and then the platform name, which gives
    // "v1.0 for Linux".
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

Ref<hueberry::wAbout> wAbout() { return ImplicitWindow<hueberry::wAbout>(); }
