#pragma once
// Where a window goes on the screen: its frame (the client area with the window manager's title bar
// and borders around it) is kept inside the screen's available area, and where it is larger than
// the area, its top-left corner (the title bar) stays inside.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace classlib {

// The top-left corner for a frame centred in the area, then kept inside it.
QPoint CentredFrame(const QRect& available, const QSize& frame);
// The top-left corner nearest to the frame's own that keeps it inside the area.
QPoint FrameInside(const QRect& available, const QRect& frame);

} // namespace classlib
