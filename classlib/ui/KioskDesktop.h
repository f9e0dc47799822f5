#pragma once
// A desktop without a window manager (a kiosk that starts only the X server and this program).
// Nobody there does what a window manager does for the windows:
// - When the window with the keyboard focus goes away, the X server gives the focus to the root
//   window: keys then reach a window only while the pointer is over it, and the menu shortcuts
//   reach none until a window is clicked. Here the focus goes to the program's frontmost window.
// - A click on a window gives it the focus but leaves it where it is in the stacking order: a
//   window without a title bar that covers another stays on top for the rest of the run. Here a
//   press brings its window in front, as window managers do on a click.
// Where a window manager runs, both leave everything to it.

class QWidget;

namespace classlib {

// A press on the top-level window, before it is handled.
void BringInFrontOnPress(QWidget* window);
// The top-level window has just been hidden (or closed): when that left the focus nowhere, the
// frontmost of the program's other windows on screen takes it.
void PassFocusOnFrom(QWidget* hidden);

} // namespace classlib
