#pragma once
// What the X server tells about the desktop, for the X11 workarounds beside the windows
// (PressActivation, FramePlacement, KioskDesktop, NativeTitle). Each question is asked of the
// server when it is needed, so the answers are never stale; on another platform there is no
// connection and every answer is "nothing".

#include <cstdint>
#include <optional>
#include <vector>

#include <QMargins>
#include <QPoint>

struct xcb_connection_t;
class QWidget;

namespace classlib {

using XWindowId = std::uint32_t;

// The program's own connection to the X server; nullptr when it does not run on X11.
xcb_connection_t* XConnection();
// The atom of the name (interned once), 0 when there is none.
std::uint32_t XAtom(const char* name);
// The X window of a top-level widget (made now when it has none yet).
XWindowId XWindowOf(QWidget* window);
XWindowId XRootWindow();

// True while a window manager runs: the root's _NET_SUPPORTING_WM_CHECK names a window that names
// itself the same way (a manager that died leaves the root's property behind, not its window).
bool WindowManagerRunning();
// The window that has the keyboard focus: 0 for none, 1 for the pointer's root, or a window.
XWindowId XInputFocus();
// The children of the root window from the bottom of the stacking order to its top.
std::vector<XWindowId> XStackingOrder();
// The window manager's frame around the window (_NET_FRAME_EXTENTS), once it has said.
std::optional<QMargins> XFrameExtents(XWindowId window);
// Where the window's top-left corner is on the screen now, as the server has it.
std::optional<QPoint> XPositionOnScreen(XWindowId window);

} // namespace classlib
