/*
 * Stands in for a window manager's raising and focus when the X server has none. A pressed window
 * is raised. When a window hides and focus is left nowhere, the frontmost remaining program window
 * that can take focus is activated. With a window manager running, both calls do nothing.
 */
#include "classlib/ui/KioskDesktop.h"

#include <QApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include "classlib/core/EventLoop.h"
#include "classlib/ui/XcbDesktop.h"

namespace classlib {

namespace {

bool WithoutWindowManager() { return XConnection() && !WindowManagerRunning(); }

// A window of the program that can take the focus, on screen.
bool TakesFocus(const QWidget* w)
{
    return w->isWindow() && w->isVisible() && w->testAttribute(Qt::WA_WState_Created) &&
        w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
        !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

} // namespace

void BringInFrontOnPress(QWidget* window)
{
    if (WithoutWindowManager())
        window->raise();
}

void PassFocusOnFrom(QWidget* hidden)
{
    // Nothing to do while quitting.
    if (QuitRequested() || !WithoutWindowManager())
        return;
    const XWindowId focus = XInputFocus();
    // Steps in only when focus is none, pointer-root or the root window.
    if (focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus != XRootWindow())
        return; // it went somewhere
    const auto stacking = XStackingOrder();
    QWidget* frontmost = nullptr;
    std::size_t height = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == hidden || !TakesFocus(w))
            continue;
        const XWindowId id = XWindowOf(w);
        // A larger index in stacking counts as further in front; the widget found at the highest
        // index wins.
        for (std::size_t i = 0; i < stacking.size(); ++i)
            if (stacking[i] == id && (!frontmost || i > height)) {
                frontmost = w;
                height = i;
            }
    }
    if (frontmost)
        frontmost->activateWindow();
}

} // namespace classlib
