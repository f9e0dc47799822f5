/*
 * Pretends to be a slow window manager on an X display. The constructor connects, creates a check
 * window, announces it and _NET_ACTIVE_WINDOW support on the root, selects structure events there,
 * and only then starts Run on a thread. Run queues each _NET_ACTIVE_WINDOW request with a due time
 * and raises and focuses the window once that time passes. The destructor stops and joins the
 * thread before it closes the connection, so the thread never uses a closed connection.
 */
#include "e2e/LateActivations.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>

#include <xcb/xcb.h>

namespace e2e {

namespace {

// Interns an atom by name and returns XCB_ATOM_NONE when no reply came; std::free accepts the null
// reply.
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

LateActivations::LateActivations(const QString& display, int delayMs) : delayMs_(delayMs)
{
    // xcb_connect returns a connection object even on failure, so the error is checked on it and
    // the destructor disconnects it either way.
    connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_connection_t* c = connection_;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // An input-only 1x1 window at (-1, -1) serves as the manager's check window; as the EWMH check
    // requires, it carries _NET_SUPPORTING_WM_CHECK pointing to itself, as the root does.
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t wmCheck = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported[] = {Atom(c, "_NET_ACTIVE_WINDOW"), wmCheck};
    const char name[] = "late-activations";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, wmCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8,
        sizeof name - 1, name);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2, supported);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, wmCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    // Requests to a manager are sent to the root for its structure or substructure listeners
    // (a manager's own redirection can have only one client): this one listens to both.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A checked request is used so the constructor learns whether the root accepted the event
    // mask; ready_ is true only when no error came back.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    ready_ = error == nullptr;
    std::free(error);
    // The thread is started only when ready, so an unready object's destructor finds nothing to
    // join.
    if (ready_)
        thread_ = std::thread([this] { Run(); });
}

LateActivations::~LateActivations()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    xcb_disconnect(connection_);
}

void LateActivations::Run()
{
    using Clock = std::chrono::steady_clock;
    xcb_connection_t* c = connection_;
    const xcb_atom_t activate = Atom(c, "_NET_ACTIVE_WINDOW");
    struct Request {
        Clock::time_point due;
        xcb_window_t window;
    };
    std::deque<Request> waiting;
    // The 10 ms poll timeout wakes the loop to check stop_ and due requests even when no events
    // arrive.
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!stop_ && !xcb_connection_has_error(c)) {
        poll(&fd, 1, 10);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // Errors (a window gone before its turn) and everything else pass unheeded.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                // The due time is the arrival time plus the fixed delay, so the queue stays
                // sorted: requests at 0 and 200 ms with a 1500 ms delay fall due at 1500 and 1700
                // ms.
                if (message->type == activate)
                    waiting.push_back({Clock::now() + std::chrono::milliseconds(delayMs_), message->window});
            }
            std::free(event);
        }
        // Because the queue is sorted by due time, only its front needs checking; every request
        // that is due is carried out in this pass.
        while (!waiting.empty() && waiting.front().due <= Clock::now()) {
            const xcb_window_t window = waiting.front().window;
            waiting.pop_front();
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            // The window is raised before it is given the focus; errors for windows that are
            // already gone arrive later as events and are dropped.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        }
        // The flush sends the raise and focus requests; without it they would wait in the client's
        // buffer.
        xcb_flush(c);
    }
}

} // namespace e2e
