#include "classlib/ui/PressActivation.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <xcb/xcb.h>

#include "classlib/ui/XcbDesktop.h"

namespace classlib {

namespace {

// Made at the first press and never destroyed: the program's end may come from another thread (Qt's
// X reader, when the display goes) while this one still reads it.
QPointer<QWindow>& Pending()
{
    static QPointer<QWindow>& window = *new QPointer<QWindow>;
    return window;
}

// Per the window-manager conventions, _NET_ACTIVE_WINDOW is a request sent to the root window,
// never a message to a client: one that reaches the program is a copy of its own request.
class OwnRequestsDropped : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
        return request->type == XAtom("_NET_ACTIVE_WINDOW");
    }
};

} // namespace

void PressActivation::FollowTheServer()
{
    static bool following = false;
    if (following || !XConnection())
        return;
    following = true;
    qGuiApp->installNativeEventFilter(new OwnRequestsDropped); // lives with the program
    // The focus going to another of the program's windows ends an announcement too (the announced
    // activation may never come: a window manager can refuse it).
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focus) {
        if (focus && focus != Pending())
            Pending() = nullptr;
    });
}

bool PressActivation::Press(QWindow* window)
{
    if (!XConnection() || QGuiApplication::focusWindow() == window)
        return false;
    FollowTheServer();
    Pending() = window;
    return true;
}

bool PressActivation::Announced(QWindow* window)
{
    const bool announced = window && Pending() == window;
    Pending() = nullptr;
    return announced;
}

} // namespace classlib
