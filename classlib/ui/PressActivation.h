#pragma once
// Activation by press, on X11. A press on a window that is not the active one makes Qt ask for the
// window's activation, and the activation comes back from the X server (or the window manager)
// only after the press and its release have been handled. Without this, Activate would be raised
// after whatever the click did: a hint opened by a click on the colouring window would be closed
// by that window's own activation when it came. So the press is the activation: Activate is
// raised before the press is handled, and the activation that the press announced raises nothing
// when it comes, however late (a loaded machine, a slow window manager).
//
// What ends an announcement is the order of events, not a clock: the next activation of any of
// the program's windows (the announced one's is swallowed), or the focus going to another of them.
// For that order to be the X server's, Qt's copies of its own requests for activation are dropped:
// Qt sends a request to the window manager through the root window, which it watches itself, and
// takes the copy it gets back as an activation there and then. Without this, a press would
// activate its window twice, once at once and once when the manager acts, with the activation of
// the hint the click opened in between.

class QWindow;

namespace classlib {

class PressActivation {
public:
    // From the first window on: the program's activations follow the X server's focus.
    static void FollowTheServer();
    // A press on the native window, before it is handled: true when the press activates the
    // window (so Activate is to be raised now), which is then announced.
    static bool Press(QWindow* window);
    // The window became the active window: true when a press announced this activation (so it
    // raises nothing). Any activation ends the announcement.
    static bool Announced(QWindow* window);
};

} // namespace classlib
