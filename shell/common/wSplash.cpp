/*
 * Splash window built from designer records. Layout sets the window's frame: a white background
 * with no close or resize buttons. CreateControls then adds a single canvas covering it. Both
 * steps only set properties; the window itself is reached through the name-based wSplash()
 * accessor at the end.
 */
#include "shell/common/wSplash.h"

using namespace classlib;

namespace hueberry {

void wSplash::Layout()
{
    // Each entry is a named property set on the window in one call; MinWidth, MaxWidth, MinHeight
    // and MaxHeight are given as stand-alone values, and Width and Height as the initial size.
    SetProperties(DesignerRecord()
                      .Text("Title", "")
                      .Int("Width", 479)
                      .Int("Height", 191)
                      .Int("MinWidth", 361)
                      .Int("MaxWidth", 361)
                      .Int("MinHeight", 100)
                      .Int("MaxHeight", 100)
                      .Int("Placement", 2)
                      .Int("Frame", 4)
                      .Bool("Composite", false)
                      .Bool("HasBackColor", true)
                      .Colour("BackColor", RGB(255, 255, 255))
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

void wSplash::CreateControls() { CreateControls0(); }

void wSplash::CreateControls0()
{
    // The canvas is registered under the name "Canvas1" first, because the next statement finds it
    // by that name; reversing the two would look up a control that is not there yet.
    AddControl(NewControl<Canvas>(), "Canvas1");
    // Top 1 with height 190 fills the 191-high window below its first row, and width 479 matches
    // the window's width.
    Find<Canvas>("Canvas1")->SetProperties(DesignerRecord()
                                               .Text("Name", "Canvas1")
                                               .Int("Left", 0)
                                               .Int("Top", 1)
                                               .Int("Width", 479)
                                               .Int("Height", 190)
                                               .Int("TabIndex", 0)
                                               .Bool("Visible", true)
                                               .Bool("Enabled", true)
                                               .Bool("AutoDeactivate", true)
                                               .Bool("UseFocusRing", true)
                                               .Bool("EraseBackground", true)
                                               .Bool("TabStop", true)
                                               .Bool("AcceptFocus", false)
                                               .Bool("AcceptTabs", false));
}

} // namespace hueberry

// Other code reaches the splash window through this accessor by its class name, "wSplash.wSplash",
// rather than by holding a reference.
Ref<hueberry::wSplash> wSplash() { return ImplicitWindow<hueberry::wSplash>("wSplash.wSplash"); }
