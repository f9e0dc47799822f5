#include "infowindows/HintWindows.h"

#include "shell/common/MenuBar1.h"
#include "shell/common/ResourceItems.h"
#include "shell/common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

const HintDesign kCurrentColor{"wCurrentColorMsg.wCurrentColorMsg",
    "This circle displays the currently selected color.", nullptr, 1, 36, 22, false, true,
    &mGlobals::bCurrColorWinOpen};
const HintDesign kDarker{"wDarkerMsg.wDarkerMsg",
    "Tap the D key on your keyboard to DARKEN the currently selected color.", nullptr, 0, 27, 44, true, true,
    &mGlobals::bDarkerWinOpen};
const HintDesign kLighter{"wLighterMsg.wLighterMsg",
    "Tap the L key on your keyboard to LIGHTEN the currently selected color.", nullptr, 0, 27, 44, true, true,
    &mGlobals::bLighterCWinOpen};
// The command key is Ctrl on this platform: the hint names the shortcut that really works.
const HintDesign kPrint{"wPrintMsg.wPrintMsg", "Printing has not been enabled.  Ctrl+H for more info.",
    "Printing has not been enabled.  Press control plus H for more info.", 1, 27, 44, false, false,
    &mGlobals::bPrintWinOpen};

// Every control of this window is a tab stop.
DesignerRecord Common(const std::string& name, int left, int top, int width, int height, int tabIndex)
{
    return PlacedControl(name, left, top, width, height, tabIndex).Bool("TabStop", true);
}

} // namespace

void HintWindow::Layout()
{
    if (design_.hasMenuBar)
        SetMenuBar(::MenuBar1());
    SetProperties(DesignerRecord()
                      .Int("Placement", 2)
                      .Int("Width", 470)
                      .Int("Height", 120)
                      .Int("MinWidth", 470)
                      .Int("MinHeight", 120)
                      .Int("MaxWidth", 470)
                      .Int("MaxHeight", 120)
                      .Int("Frame", 5)
                      .Bool("Composite", true)
                      .Bool("HasBackColor", true)
                      .Colour("BackColor", RGB(255, 255, 255))
                      .Text("Title", "")
                      .Bool("Visible", true)
                      .Bool("FullScreen", false)
                      .Bool("MenuBarVisible", true)
                      .Bool("CloseButton", false)
                      .Bool("Resizeable", false)
                      .Bool("LiveResize", false)
                      .Bool("MaximizeButton", false)
                      .Bool("MinimizeButton", true)
                      .Int("MacProcID", 0));
}

void HintWindow::CreateControls() { CreateControls0(); }

void HintWindow::CreateControls0()
{
    auto canvas = NewControl<Canvas>();
    AddControl(canvas, "Canvas1");
    Find<Canvas>("Canvas1")->SetBackdrop(::bear());
    Find<Canvas>("Canvas1")->SetProperties(Common("Canvas1", 2, 7, 118, 107, 0)
                                               .Bool("AcceptFocus", false)
                                               .Bool("AcceptTabs", false)
                                               .Bool("EraseBackground", true)
                                               .Bool("UseFocusRing", true));

    auto makeText = [this](int tabIndex) {
        auto text = NewControl<StaticText>();
        AddControl(text, "StaticText1");
        Find<StaticText>("StaticText1")
            ->SetProperties(Common("StaticText1", 124, design_.textTop, 337, design_.textHeight, tabIndex)
                                .Text("Text", design_.message)
                                .Bool("Multiline", true)
                                .Text("TextFont", "Geneva")
                                .Int("TextSize", 12)
                                .Bool("Bold", false)
                                .Bool("Italic", false)
                                .Bool("Underline", false)
                                .Colour("TextColor", RGB(0, 0, 0))
                                .Int("TextAlign", design_.textAlign));
    };
    auto makeButton = [this](int tabIndex) {
        auto button = NewControl<PushButton>();
        AddControl(button, "PushButton1");
        Find<PushButton>("PushButton1")
            ->SetProperties(Common("PushButton1", 344, 84, 80, 20, tabIndex)
                                .Text("Caption", "OK")
                                .Bool("Default", true)
                                .Bool("Cancel", false)
                                .Text("TextFont", "Geneva")
                                .Int("TextSize", 12));
        InstallInstanceEventHandler(*ControlNamed("PushButton1"), "Action", "(  )",
            std::function<void()>([this] { PushButton1_Action(); }));
    };
    if (design_.buttonBeforeText) {
        makeButton(1);
        makeText(2);
    } else {
        makeText(1);
        makeButton(2);
    }
}

void HintWindow::PushButton1_Action()
{
    *design_.openFlag = false;
    GetImplicitWindow(design_.className)->Close();
}

void HintWindow::Event_Open()
{
    StaticText1()->SetTextFont(mGlobals::sTheFont);
    *design_.openFlag = true;
    if (mGlobals::bSoundOn)
        Speak(design_.spoken ? design_.spoken : StaticText1()->Text(), true);
}

void HintWindow::Event_EnableMenuItems()
{
    if (design_.hasMenuBar)
        FileQuit()->SetEnabled(true);
    else
        ::FileQuit()->SetEnabled(true);
}

Ref<QuitMenuItem> HintWindow::FileQuit() const { return WindowMenuItem<QuitMenuItem>(*this, "FileQuit"); }

wCurrentColorMsg::wCurrentColorMsg() : HintWindow(kCurrentColor) {}
wDarkerMsg::wDarkerMsg() : HintWindow(kDarker) {}
wLighterMsg::wLighterMsg() : HintWindow(kLighter) {}
wPrintMsg::wPrintMsg() : HintWindow(kPrint) {}

} // namespace hueberry

Ref<hueberry::wCurrentColorMsg> wCurrentColorMsg()
{
    return ImplicitWindow<hueberry::wCurrentColorMsg>("wCurrentColorMsg.wCurrentColorMsg");
}
Ref<hueberry::wDarkerMsg> wDarkerMsg() { return ImplicitWindow<hueberry::wDarkerMsg>("wDarkerMsg.wDarkerMsg"); }
Ref<hueberry::wLighterMsg> wLighterMsg() { return ImplicitWindow<hueberry::wLighterMsg>("wLighterMsg.wLighterMsg"); }
Ref<hueberry::wPrintMsg> wPrintMsg() { return ImplicitWindow<hueberry::wPrintMsg>("wPrintMsg.wPrintMsg"); }
