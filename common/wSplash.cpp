/*
 * Builds the splash window: its frame properties first, then one canvas with no picture that fills
 * the window. The free function wSplash gives the window's single implicit instance and makes it
 * when there is none.
 */
#include "common/wSplash.h"

using namespace classlib;

namespace hueberry {

void wSplash::Layout()
{
    // The second argument names the properties in the order the record is read. The stored 479 by
    // 191 size is larger than the 361 by 100 minimum and maximum that the same record sets.
    SetProperties(FrameRecord({.title = "", .width = 479, .height = 191, .minWidth = 361, .minHeight = 100,
                                  .maxWidth = 361, .maxHeight = 100, .placement = 2, .frame = 4, .composite = false,
                                  .hasBackColor = true, .closeButton = false},
        "Title Width Height MinWidth MaxWidth MinHeight MaxHeight Placement Frame Composite HasBackColor BackColor "
        "Visible FullScreen MenuBarVisible CloseButton Resizeable LiveResize MaximizeButton MinimizeButton MacProcID"));
}

void wSplash::CreateControls() { CreateControls0(); }

void wSplash::CreateControls0()
{
    // The canvas starts one pixel down and is 190 high, so it ends at the window's 191-pixel
    // height; it takes neither focus nor tabs.
    CreateControl<Canvas>(*this, "Canvas1",
        DesignerRecord()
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

Ref<hueberry::wSplash> wSplash() { return ImplicitWindow<hueberry::wSplash>(); }
