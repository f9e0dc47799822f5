/*
 * Lays out the colouring window: the shared menu bar and a designer record that fixes its size,
 * size limits, buttons, frame, placement and colours. Also defines the global accessor that
 * returns the window's single instance, made and built when there is none.
 */
#include "colouring/wColoringPages.h"

#include "shell/MenuBar1.h"

using namespace classlib;

namespace hueberry {

void wColoringPages::Layout()
{
    // MenuBar1 becomes the window's own bar, so MenuBarInForce returns it rather than the
    // application's.
    SetMenuBar(::MenuBar1());
    SetProperties(DesignerRecord()
                      .Int("Width", 895)
                      .Int("Height", 685)
                      .Int("MinWidth", 895)
                      .Int("MinHeight", 685)
                      .Int("MaxWidth", 900)
                      .Int("MaxHeight", 685)
                      .Bool("Resizeable", false)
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

} // namespace hueberry

Ref<hueberry::wColoringPages> wColoringPages()
{
    return ImplicitWindow<hueberry::wColoringPages>("wColoringPages.wColoringPages");
}
