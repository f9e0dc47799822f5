#pragma once
// A stand-in for a slow window manager: it announces itself on the root window as a manager that
// activates windows (_NET_SUPPORTING_WM_CHECK, _NET_SUPPORTED with _NET_ACTIVE_WINDOW), so that the
// program asks it for every activation, and carries each request out (raise and keyboard focus)
// a fixed time after it came, in the order they came, as a loaded machine or a slow manager
// would. It does nothing else: windows are neither framed nor placed. It runs on a thread of its
// own, with a connection of its own, until the object goes.

#include <atomic>
#include <thread>

#include <QString>

struct xcb_connection_t;

namespace e2e {

class LateActivations {
public:
    LateActivations(const QString& display, int delayMs);
    ~LateActivations();
    LateActivations(const LateActivations&) = delete;
    LateActivations& operator=(const LateActivations&) = delete;

    // False when it could not connect and announce itself.
    bool Ready() const { return ready_; }

private:
    void Run();

    const int delayMs_;
    xcb_connection_t* connection_ = nullptr;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace e2e
