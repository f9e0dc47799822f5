/*
 * Builds all four hint windows from one HintWindow class; each subclass hands it a constant
 * HintDesign. The design picks the text position and alignment, the control order, the menu bar
 * and the global open flag. Opening sets that flag, applies the shared font and may speak the
 * message; OK clears the flag and closes the window.
 */
#include "infowindows/HintWindows.h"

#include "common/MenuBar1.h"
#include "common/ResourceItems.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// Fields in order: message, spoken text, alignment, text top, text height, button first, menu bar,
// open flag. These designs must live for the whole run because HintWindow keeps only a reference
// to its design.
const HintDesign kCurrentColor{"This circle displays the currently selected color.", nullptr, 1, 36, 22, false, true,
    &mGlobals::bCurrColorWinOpen};
const HintDesign kDarker{"Tap the D key on your keyboard to DARKEN the currently selected color.", nullptr, 0, 27,
    44, true, true, &mGlobals::bDarkerWinOpen};
const HintDesign kLighter{"Tap the L key on your keyboard to LIGHTEN the currently selected color.", nullptr, 0, 27,
    44, true, true, &mGlobals::bLighterCWinOpen};
// The command key is Ctrl on this platform: the hint names the shortcut that really works.
const HintDesign kPrint{"Printing has not been enabled.  Ctrl+H for more info.",
    "Printing has not been enabled.  Press control plus H for more info.", 1, 27, 44, false, false,
    &mGlobals::bPrintWinOpen};

} // namespace

void HintWindow::Layout()
{
    // Only hints whose design asks for it get their own copy of the shared menu bar; the print
    // hint goes without one.
    if (design_.hasMenuBar)
        SetMenuBar(::MenuBar1());
    SetProperties(FrameRecord({.title = "", .width = 470, .height = 120, .minWidth = 470, .minHeight = 120,
                                  .maxWidth = 470, .maxHeight = 120, .placement = 2, .frame = 5, .composite = true,
                                  .hasBackColor = true, .closeButton = false},
        "Placement Width Height MinWidth MinHeight MaxWidth MaxHeight Frame Composite HasBackColor BackColor Title "
        "Visible FullScreen MenuBarVisible CloseButton Resizeable LiveResize MaximizeButton MinimizeButton MacProcID"));
}

void HintWindow::CreateControls() { CreateControls0(); }

void HintWindow::CreateControls0()
{
    CreateCanvas(*this, "Canvas1", ::bear(),
        TabStopControl("Canvas1", 2, 7, 118, 107, 0)
            .Bool("AcceptFocus", false)
            .Bool("AcceptTabs", false)
            .Bool("EraseBackground", true)
            .Bool("UseFocusRing", true));

    // Both lambdas use a fixed control name, so each window has exactly one text and one button;
    // only the tab index they are given changes.
    auto makeText = [this](int tabIndex) {
        CreateControl<StaticText>(*this, "StaticText1",
            WithText(TabStopControl("StaticText1", 124, design_.textTop, 337, design_.textHeight, tabIndex),
                {.text = design_.message, .align = design_.textAlign, .multiline = true},
                "Text Multiline TextFont TextSize Bold Italic Underline TextColor TextAlign"));
    };
    auto makeButton = [this](int tabIndex) {
        CreateControl<PushButton>(*this, "PushButton1",
            TabStopControl("PushButton1", 344, 84, 80, 20, tabIndex)
                .Text("Caption", "OK")
                .Bool("Default", true)
                .Bool("Cancel", false)
                .Text("TextFont", "Geneva")
                .Int("TextSize", 12));
        BindEvent(*this, "PushButton1", "Action", &HintWindow::PushButton1_Action);
    };
    // The darker and lighter hints put OK first in tab order (button 1, text 2); the other two
    // hints put the text first.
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
    // Closes the subclass's implicit instance, which is found from this object's dynamic type.
    ImplicitInstanceOf(typeid(*this))->Close(); // the hint's single instance
}

void HintWindow::Event_Open()
{
    // The flag is set when the window opens and cleared by OK; CloseHintIfOpen reads it from the
    // window the hint explains.
    StaticText1()->SetTextFont(mGlobals::sTheFont);
    *design_.openFlag = true;
    // Speech uses the design's spoken line when one is given, otherwise the label's current text,
    // so the print hint says the shortcut in words.
    if (mGlobals::bSoundOn)
        Speak(design_.spoken ? design_.spoken : StaticText1()->Text(), true);
}

void HintWindow::Event_EnableMenuItems()
{
    // A hint with its own menu bar enables its own Quit item; a hint without one enables the
    // global Quit item.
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

Ref<hueberry::wCurrentColorMsg> wCurrentColorMsg() { return ImplicitWindow<hueberry::wCurrentColorMsg>(); }
Ref<hueberry::wDarkerMsg> wDarkerMsg() { return ImplicitWindow<hueberry::wDarkerMsg>(); }
Ref<hueberry::wLighterMsg> wLighterMsg() { return ImplicitWindow<hueberry::wLighterMsg>(); }
Ref<hueberry::wPrintMsg> wPrintMsg() { return ImplicitWindow<hueberry::wPrintMsg>(); }
