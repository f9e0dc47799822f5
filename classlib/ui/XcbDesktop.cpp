/*
 * Answers questions about the X11 desktop by sending xcb requests on Qt's own connection and
 * waiting for each reply. Most functions first fetch the connection and return 0, nothing or an
 * empty list when there is none or the server answers with an error. Ask gathers and frees both
 * reply and error. XAtom interns names and caches the ones that succeed. WindowProperty reads a
 * single WINDOW-typed value, which the window-manager check uses twice.
 */
#include "classlib/ui/XcbDesktop.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace classlib {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The reply to a request, nothing when the server answered with an error (a window gone meanwhile):
// the error is taken here, so that it does not reach the event loop as a complaint.
template <class T, class Cookie, class Fetch>
Reply<T> Ask(xcb_connection_t* c, Cookie cookie, Fetch fetch)
{
    // xcb reply functions return memory that the caller frees with free(). The error is freed here
    // too, which does nothing when it is null, and FreeReply frees the reply on every return path.
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(fetch(c, cookie, &error));
    std::free(error);
    return reply;
}

// The window a property of type WINDOW names, 0 when it names none.
XWindowId WindowProperty(xcb_connection_t* c, XWindowId window, std::uint32_t property)
{
    const auto reply = Ask<xcb_get_property_reply_t>(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), xcb_get_property_reply);
    // A reply of the wrong type or format, or one shorter than 4 bytes (an unset property reads
    // back empty), counts as naming no window.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const XWindowId*>(xcb_get_property_value(reply.get()));
}

} // namespace

xcb_connection_t* XConnection()
{
    // The platform is checked first, so on Wayland or any other platform every caller gets nullptr
    // and asks nothing further.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t XAtom(const char* name)
{
    // Never destroyed: the program's end may come from Qt's X reader thread while this one asks.
    static auto& atoms = *new std::map<std::string, std::uint32_t>;
    xcb_connection_t* c = XConnection();
    if (!c)
        return XCB_ATOM_NONE;
    if (auto it = atoms.find(name); it != atoms.end())
        return it->second;
    const auto reply = Ask<xcb_intern_atom_reply_t>(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), xcb_intern_atom_reply);
    const std::uint32_t atom = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
    // Only successful lookups are stored, so a name the server could not intern is asked again on
    // the next call.
    if (atom != XCB_ATOM_NONE)
        atoms[name] = atom;
    return atom;
}

XWindowId XWindowOf(QWidget* window) { return XWindowId(window->winId()); }

XWindowId XRootWindow()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return 0;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Only the first screen's root is used; a setup with no screens gives 0.
    return screens.rem > 0 ? screens.data->root : 0;
}

bool WindowManagerRunning()
{
    xcb_connection_t* c = XConnection();
    const std::uint32_t check = XAtom("_NET_SUPPORTING_WM_CHECK");
    if (!c || check == XCB_ATOM_NONE)
        return false;
    const XWindowId announced = WindowProperty(c, XRootWindow(), check);
    // Say the root names window A. The check passes only when A's own property names A again. A
    // stale root value naming a destroyed window fails because reading A errors and gives 0.
    return announced != 0 && WindowProperty(c, announced, check) == announced;
}

XWindowId XInputFocus()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return 0;
    const auto reply = Ask<xcb_get_input_focus_reply_t>(c, xcb_get_input_focus(c), xcb_get_input_focus_reply);
    return reply ? reply->focus : 0;
}

std::vector<XWindowId> XStackingOrder()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return {};
    const auto reply = Ask<xcb_query_tree_reply_t>(c, xcb_query_tree(c, XRootWindow()), xcb_query_tree_reply);
    if (!reply)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    // The children are copied out here, before the reply is freed on return.
    return std::vector<XWindowId>(children, children + xcb_query_tree_children_length(reply.get()));
}

std::optional<QMargins> XFrameExtents(XWindowId window)
{
    xcb_connection_t* c = XConnection();
    const std::uint32_t extents = XAtom("_NET_FRAME_EXTENTS");
    if (!c || extents == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply = Ask<xcb_get_property_reply_t>(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), xcb_get_property_reply);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 16)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the property's order is reshuffled. Extents 4,
    // 4, 30, 2 give left 4, top 30, right 4, bottom 2.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

std::optional<QPoint> XPositionOnScreen(XWindowId window)
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return std::nullopt;
    const auto reply = Ask<xcb_translate_coordinates_reply_t>(
        c, xcb_translate_coordinates(c, window, XRootWindow(), 0, 0), xcb_translate_coordinates_reply);
    if (!reply)
        return std::nullopt;
    // Translating the window's origin (0, 0) into root coordinates gives its top-left corner as
    // the server now has it.
    return QPoint(reply->dst_x, reply->dst_y);
}

} // namespace classlib
