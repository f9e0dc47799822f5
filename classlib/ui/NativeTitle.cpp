/*
 * Clears a top-level window's X name properties when its Qt title is empty, and does nothing
 * without an X connection or with a title.
 */
#include "classlib/ui/NativeTitle.h"

#include <QWidget>
#include <xcb/xcb.h>

#include "classlib/ui/XcbDesktop.h"

namespace classlib {

void KeepEmptyTitleEmpty(QWidget* window)
{
    xcb_connection_t* c = XConnection();
    if (!window->windowTitle().isEmpty() || !c)
        return;
    const std::uint32_t netWmName = XAtom("_NET_WM_NAME");
    const std::uint32_t utf8 = XAtom("UTF8_STRING");
    const XWindowId id = XWindowOf(window);
    // Zero-length replacements leave both names set but empty; _NET_WM_NAME is cleared only when
    // both of its atoms resolve.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_flush(c);
}

} // namespace classlib
