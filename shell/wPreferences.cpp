/*
 * Preferences window with two check boxes tied to mGlobals::bSoundOn and mGlobals::bPrintOK.
 * Layout fixes the frame, and CreateControls0 adds a red rectangle and the boxes, binding each
 * box's Action. Event_Open copies the current globals into the boxes, so they show the live
 * settings. Each click writes the box's value straight back, so the change holds for the rest of
 * the run.
 */
#include "shell/wPreferences.h"

#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// Shared check-box record: left edge 122, height 20, Geneva 12, unticked; the false Value is
// replaced by Event_Open once the window opens.
DesignerRecord Box(const std::string& name, int top, int width, int tabIndex, const std::string& caption)
{
    return TabStopControl(name, 122, top, width, 20, tabIndex)
        .Text("Caption", caption)
        .Bool("Value", false)
        .Text("TextFont", "Geneva")
        .Int("TextSize", 12)
        .Bool("Bold", false)
        .Bool("Italic", false)
        .Bool("Underline", false)
        .Text("DataSource", "")
        .Text("DataField", "");
}

} // namespace

void wPreferences::Layout()
{
    // Minimum and maximum equal the initial 320 by 100, so the window keeps one size; the string
    // lists which property names the record supplies.
    SetProperties(FrameRecord({.title = "Preferences", .width = 320, .height = 100, .minWidth = 320,
                                  .minHeight = 100, .maxWidth = 320, .maxHeight = 100, .placement = 2, .frame = 0,
                                  .composite = true, .hasBackColor = true, .closeButton = true},
        "Title Width Height MinWidth MaxWidth MinHeight MaxHeight Placement Frame Composite HasBackColor BackColor "
        "Visible FullScreen MenuBarVisible CloseButton Resizeable LiveResize MaximizeButton MinimizeButton MacProcID"));
}

void wPreferences::CreateControls() { CreateControls0(); }

void wPreferences::CreateControls0()
{
    // Tab index 0 at left -56, top -2 with height 272, so the rectangle runs past the window's
    // left and top edges and below its 100-pixel height.
    CreateControl<Rectangle>(*this, "Rectangle1",
        TabStopControl("Rectangle1", -56, -2, 100, 272, 0)
            .Colour("FillColor", kRed)
            .Colour("TopLeftColor", kRed)
            .Colour("BottomRightColor", kRed)
            .Int("BorderWidth", 1));

    CreateControl<CheckBox>(*this, "CheckBox1", Box("CheckBox1", 19, 100, 1, "Sound"));
    // Bound after CreateControl, since BindEvent finds the control by the name just registered.
    BindEvent(*this, "CheckBox1", "Action", &wPreferences::CheckBox1_Action);

    CreateControl<CheckBox>(*this, "CheckBox2", Box("CheckBox2", 55, 153, 2, "Enable Printing"));
    BindEvent(*this, "CheckBox2", "Action", &wPreferences::CheckBox2_Action);
}

// mPlayTone returns at once while bSoundOn is false, so unticking silences the tones from the next
// call on.
void wPreferences::CheckBox1_Action() { mGlobals::bSoundOn = Find<CheckBox>("CheckBox1")->Value(); }

void wPreferences::CheckBox2_Action() { mGlobals::bPrintOK = Find<CheckBox>("CheckBox2")->Value(); }

// Font first, then values: the boxes show the run's current settings each time the window opens.
void wPreferences::Event_Open()
{
    CheckBox1()->SetTextFont(mGlobals::sTheFont);
    CheckBox2()->SetTextFont(mGlobals::sTheFont);
    CheckBox1()->SetValue(mGlobals::bSoundOn);
    CheckBox2()->SetValue(mGlobals::bPrintOK);
}

} // namespace hueberry

Ref<hueberry::wPreferences> wPreferences() { return ImplicitWindow<hueberry::wPreferences>(); }
