#include "classlib/ui/FramePlacement.h"

#include <map>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include "classlib/ui/ScreenPlacement.h"
#include "classlib/ui/XcbDesktop.h"

namespace classlib {

namespace {

// The frame around another of the program's windows, as an estimate of this one's before the
// window manager has framed it (none without a manager).
QMargins FrameOfOthers(const QWidget* window)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || (w->windowFlags() & Qt::FramelessWindowHint) ||
            w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        const QRect inner = w->geometry(), outer = w->frameGeometry();
        const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
        if (!margins.isNull())
            return margins;
    }
    return {};
}

QRect AvailableArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Watches the X server's announcements of frame extents for the windows placed but not yet framed.
class FrameWatch : public QAbstractNativeEventFilter {
public:
    static FrameWatch& Get()
    {
        static FrameWatch* watch = [] {
            auto* w = new FrameWatch; // lives with the program
            qApp->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }

    void Watch(QWidget* window)
    {
        std::erase_if(waiting_, [](const auto& w) { return !w.second.window; }); // gone unframed
        const QPoint at = window->pos();
        waiting_[XWindowOf(window)] = {window, at};
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (waiting_.empty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->state != XCB_PROPERTY_NEW_VALUE || notify->atom != XAtom("_NET_FRAME_EXTENTS"))
            return false;
        const auto it = waiting_.find(notify->window);
        if (it == waiting_.end())
            return false;
        const Placed placed = it->second;
        waiting_.erase(it);
        // After Qt itself has seen the announcement (it keeps the frame's margins too).
        if (placed.window)
            QTimer::singleShot(0, placed.window, [placed] { KeepInside(placed); });
        return false;
    }

private:
    struct Placed {
        QPointer<QWidget> window;
        QPoint at; // the frame's top-left corner as placed, where the manager puts it
    };

    static void KeepInside(const Placed& placed)
    {
        QWidget* window = placed.window;
        if (!window || !window->isVisible())
            return;
        const XWindowId id = XWindowOf(window);
        const auto extents = XFrameExtents(id);
        const auto at = XPositionOnScreen(id);
        if (!extents || !at)
            return;
        const QRect frame = QRect(*at, window->size()).marginsAdded(*extents);
        // Elsewhere, someone moved it since (the user, on a busy machine before this came round,
        // or a manager that places windows itself): where it is now is theirs.
        if (frame.topLeft() != placed.at)
            return;
        const QPoint inside = FrameInside(AvailableArea(), frame);
        if (inside != frame.topLeft())
            window->move(inside);
    }

    std::map<XWindowId, Placed> waiting_;
};

} // namespace

void PlaceOnFirstShow(QWidget* window, bool centred, bool framed)
{
    const QMargins estimate = framed ? FrameOfOthers(window) : QMargins();
    if (centred && !AvailableArea().isNull())
        window->move(CentredFrame(AvailableArea(), window->size().grownBy(estimate)));
    if (XConnection())
        FrameWatch::Get().Watch(window);
}

} // namespace classlib
