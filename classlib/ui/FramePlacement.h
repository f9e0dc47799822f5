#pragma once
// Frame placement. A window is placed before the window manager has framed it, when the frame's
// size (title bar and borders) is not yet known; the manager puts the frame's top-left corner
// where the window asked, or, when it starts after the window showed, where the window was.
// Without a correction, the frame of a window that nearly fills the screen reaches past the
// screen's bottom or right edge, its title bar no longer at the top of a screen it does not fit.
// So the first placement estimates the frame from the program's windows framed already, and the
// frame is moved inside the screen once, when the manager announces it (_NET_FRAME_EXTENTS),
// however late; never again, so a window the user has moved stays where it was dropped. Without a
// window manager there is no frame and nothing to correct.

class QWidget;

namespace classlib {

// Places a top-level window the first time it shows, before it shows: centred in the screen's
// available area when `centred`, else where it is; its frame kept inside that area once known.
// `framed`: the window has a title bar (the frame around it is estimated until known).
void PlaceOnFirstShow(QWidget* window, bool centred, bool framed);

} // namespace classlib
