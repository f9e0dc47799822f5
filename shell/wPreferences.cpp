#include "shell/wPreferences.h"

#include "shell/common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// Every control of this window is a tab stop.
DesignerRecord Common(const std::string& name, int left, int top, int width, int height, int tabIndex)
{
    return PlacedControl(name, left, top, width, height, tabIndex).Bool("TabStop", true);
}

DesignerRecord Box(const std::string& name, int top, int width, int tabIndex, const std::string& caption)
{
    return Common(name, 122, top, width, 20, tabIndex)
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
    SetProperties(DesignerRecord()
                      .Text("Title", "Preferences")
                      .Int("Width", 320)
                      .Int("Height", 100)
                      .Int("MinWidth", 320)
                      .Int("MaxWidth", 320)
                      .Int("MinHeight", 100)
                      .Int("MaxHeight", 100)
                      .Int("Placement", 2)
                      .Int("Frame", 0)
                      .Bool("Composite", true)
                      .Bool("HasBackColor", true)
                      .Colour("BackColor", RGB(255, 255, 255))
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

void wPreferences::CreateControls() { CreateControls0(); }

void wPreferences::CreateControls0()
{
    AddControl(NewControl<Rectangle>(), "Rectangle1");
    Find<Rectangle>("Rectangle1")
        ->SetProperties(Common("Rectangle1", -56, -2, 100, 272, 0)
                            .Colour("FillColor", RGB(255, 0, 0))
                            .Colour("TopLeftColor", RGB(255, 0, 0))
                            .Colour("BottomRightColor", RGB(255, 0, 0))
                            .Int("BorderWidth", 1));

    AddControl(NewControl<CheckBox>(), "CheckBox1");
    Find<CheckBox>("CheckBox1")->SetProperties(Box("CheckBox1", 19, 100, 1, "Sound"));
    InstallInstanceEventHandler(*ControlNamed("CheckBox1"), "Action", "(  )",
        std::function<void()>([this] { CheckBox1_Action(); }));

    AddControl(NewControl<CheckBox>(), "CheckBox2");
    Find<CheckBox>("CheckBox2")->SetProperties(Box("CheckBox2", 55, 153, 2, "Enable Printing"));
    InstallInstanceEventHandler(*ControlNamed("CheckBox2"), "Action", "(  )",
        std::function<void()>([this] { CheckBox2_Action(); }));
}

void wPreferences::CheckBox1_Action() { mGlobals::bSoundOn = Find<CheckBox>("CheckBox1")->Value(); }

void wPreferences::CheckBox2_Action() { mGlobals::bPrintOK = Find<CheckBox>("CheckBox2")->Value(); }

void wPreferences::Event_Open()
{
    CheckBox1()->SetTextFont(mGlobals::sTheFont);
    CheckBox2()->SetTextFont(mGlobals::sTheFont);
    CheckBox1()->SetValue(mGlobals::bSoundOn);
    CheckBox2()->SetValue(mGlobals::bPrintOK);
}

} // namespace hueberry

Ref<hueberry::wPreferences> wPreferences() { return ImplicitWindow<hueberry::wPreferences>("wPreferences.wPreferences"); }
