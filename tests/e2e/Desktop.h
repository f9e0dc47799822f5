#pragma once
// A private X server for tests of the real program on a desktop: Xvfb on a display number of its
// own, with the openbox window manager, with none at all (a kiosk started with xinit), or with a
// stand-in for a slow manager that carries out activations 1.5 s late (LateActivations). Windows
// are found and read with xdotool, xwininfo and xprop, input is given with xdotool through the
// XTEST extension (so it goes where a person's would: to the window under the pointer or with the
// focus), and the screen is photographed with ImageMagick's import. Everything it starts ends with
// the object, and with the test process should that die first.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "support/TempFolders.h"

namespace e2e {

class LateActivations;

enum class WindowManager { None, Openbox, LateActivations };
constexpr int kLateActivationMs = 1500;

// One top-level window on the desktop.
struct DesktopWindow {
    QString id;        // the X window (decimal), as xdotool names it
    QString title;     // what the title bar shows (_NET_WM_NAME, else WM_NAME)
    QRect area;        // the client area in screen coordinates, without the window manager's frame
    QMargins frame;    // the window manager's frame around the area (none without a manager)
    bool minimised = false;

    QRect FrameRect() const { return area.marginsAdded(frame); }
    // A point of the client area, in screen coordinates.
    QPoint At(int x, int y) const { return area.topLeft() + QPoint(x, y); }
};

class Desktop {
public:
    explicit Desktop(QSize screen = {1280, 1024}, WindowManager manager = WindowManager::Openbox);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // False when the X server (or the window manager asked for) could not be started.
    bool Ready() const { return !display_.isEmpty(); }
    const QString& Display() const { return display_; }
    QSize ScreenSize() const { return size_; }
    WindowManager Manager() const { return manager_; }
    // The environment for a client of this display: DISPLAY set, QT_QPA_PLATFORM removed.
    QProcessEnvironment ClientEnvironment() const;

    // The windows of the process that are on screen (mapped), oldest first.
    std::vector<DesktopWindow> Windows(qint64 pid) const;
    // Waits until a window of the process whose title matches the regular expression is on
    // screen; nothing when none came within the time.
    std::optional<DesktopWindow> WaitForWindow(qint64 pid, const QString& titlePattern, int timeoutMs = 10000) const;
    // Waits until no window of the process whose title matches is on screen.
    bool WaitUntilGone(qint64 pid, const QString& titlePattern, int timeoutMs = 5000) const;
    // A window's state now (also when it is minimised); nothing when it no longer exists.
    std::optional<DesktopWindow> Describe(const QString& id) const;
    // The window that has the keyboard focus ("" when it is none of the clients').
    QString FocusedWindow() const;
    // The windows of the process that are on screen, from the top of the stacking order down (ids
    // as in DesktopWindow).
    QStringList StackingOrder(qint64 pid) const;

    // A click as a child gives it: the pointer moves there, the button is held `holdMs` and let
    // go; `times` clicks start `intervalMs` apart. A quick tap holds it for no time at all.
    void Click(QPoint screen, int times = 1, int intervalMs = 300, int holdMs = 80) const;
    // A drag with the left button from one point to another, moved in steps as a hand would.
    void Drag(QPoint from, QPoint to) const;
    // Keys as xdotool names them ("ctrl+q", "d", "Return"), each held 60 ms, to the focused window.
    void Key(const QString& keys) const;
    // Asks the window manager to minimise the window (nothing happens without one) or to activate
    // it (without one: raised and given the focus).
    void Minimise(const DesktopWindow& window) const;
    void Activate(const DesktopWindow& window) const;

    QImage Screenshot() const;
    // The X server goes away under its clients.
    void CloseDisplay();

    // Starts openbox on a desktop that had no window manager, as a session that starts it late
    // does; false when it could not.
    bool StartOpenbox();

    // Runs an X client (xdotool, xprop, ...) on this display; its standard output, trimmed.
    QString Run(const QString& program, const QStringList& args, int timeoutMs = 10000) const;

private:
    bool StartServer();
    void Stop(QProcess& process);

    QSize size_;
    WindowManager manager_;
    TempFolder home_{"desktop"}; // the window manager's configuration and cache folders
    QProcess server_;
    QProcess openbox_;
    std::unique_ptr<LateActivations> lateActivations_;
    QString display_;
};

// Runs `f` every 50 ms until it gives true or the time is up; its last answer.
bool WaitUntil(const std::function<bool()>& f, int timeoutMs);

// Makes a process started by the test end when the test process ends, however it ends.
void EndWithTestProcess(QProcess& process);

} // namespace e2e
