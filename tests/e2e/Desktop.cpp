/*
 * Runs a private X display for end-to-end tests and drives it through the xdotool, xprop, xwininfo
 * and import command-line tools. Xvfb picks its own display number, optionally with Openbox or a
 * LateActivations manager on top. Each query or action runs one tool with ClientEnvironment, which
 * points DISPLAY at this server, and parses that tool's text output. The constructor must start
 * the server first; if the chosen manager then fails, the server is stopped and display_ is
 * cleared. Every child process is tied to the test process, and teardown stops the manager before
 * the server.
 */
#include "e2e/Desktop.h"

#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <thread>

#include <QRegularExpression>

#include "e2e/LateActivations.h"

namespace e2e {

namespace {

// Matches the label, optional spaces and a signed integer, so "Width: 895" gives 895. A missing
// label reads as 0.
int Field(const QString& text, const QString& label)
{
    const QRegularExpression re(QRegularExpression::escape(label) + R"(\s*(-?\d+))");
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The quoted value of a property line of xprop ("NAME(TYPE) = "value""); nothing when absent.
std::optional<QString> QuotedProperty(const QString& xprop, const QString& name)
{
    // Anchoring to whole lines with MultilineOption keeps WM_NAME from matching inside the
    // _NET_WM_NAME line. The greedy group runs to the line's last quote.
    const QRegularExpression re("^" + QRegularExpression::escape(name) + R"re(\([A-Z0-9_]+\) = "(.*)"$)re",
        QRegularExpression::MultilineOption);
    const auto m = re.match(xprop);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

} // namespace

void EndWithTestProcess(QProcess& process)
{
    // Asks Linux to send SIGTERM to the child when its creating thread in the test process ends,
    // so a crashed run leaves no Xvfb or tool behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Polls every 50 ms until f returns true or the deadline passes. f is always tried at least once,
// even with a timeout of zero.
bool WaitUntil(const std::function<bool()>& f, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (f())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Desktop::Desktop(QSize screen, WindowManager manager) : size_(screen), manager_(manager)
{
    if (!StartServer())
        return;
    // With no manager requested, having the server is enough.
    bool managed = true;
    if (manager_ == WindowManager::Openbox)
        managed = StartOpenbox();
    if (manager_ == WindowManager::LateActivations) {
        lateActivations_ = std::make_unique<LateActivations>(display_, kLateActivationMs);
        managed = lateActivations_->Ready();
    }
    // A failed manager leaves this Desktop with no display at all, with the LateActivations
    // manager destroyed before its server is stopped.
    if (!managed) {
        lateActivations_.reset();
        Stop(server_);
        display_.clear();
    }
}

Desktop::~Desktop()
{
    lateActivations_.reset();
    Stop(openbox_);
    Stop(server_);
}

void Desktop::Stop(QProcess& process)
{
    // A process that was never started or has already ended is left alone. Otherwise it gets
    // SIGTERM, 5 s to exit, then SIGKILL and 2 s more.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate(); // Xvfb removes its lock file and socket on SIGTERM
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

bool Desktop::StartServer()
{
    // -displayfd: the server takes a free display number itself and writes it when it is ready.
    EndWithTestProcess(server_);
    server_.setStandardErrorFile(QProcess::nullDevice());
    // A 24-bit screen of the given size. -nolisten tcp keeps the server to a local socket, and
    // -noreset keeps it from resetting when its last client disconnects.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                              QString("%1x%2x24").arg(size_.width()).arg(size_.height()), "-nolisten", "tcp",
                              "-noreset"});
    if (!server_.waitForStarted(5000))
        return false;
    QByteArray out;
    // Reads until the display number's line has ended, allowing 10 s for each further piece of
    // output.
    while (!out.contains('\n') && server_.waitForReadyRead(10000))
        out += server_.readAllStandardOutput();
    bool ok = false;
    // For example, output "99\n" gives display ":99". Anything that is not a number stops the
    // server and reports failure.
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        Stop(server_);
        return false;
    }
    display_ = QString(":%1").arg(number);
    return true;
}

bool Desktop::StartOpenbox()
{
    // Refuses a second Openbox, or one alongside LateActivations, because only one window manager
    // can run on a display.
    if (openbox_.state() != QProcess::NotRunning || lateActivations_)
        return false;
    manager_ = WindowManager::Openbox;
    QProcessEnvironment env = ClientEnvironment();
    // Points Openbox's home and XDG directories into home_, so it reads no configuration of the
    // user running the tests.
    env.insert("HOME", QString::fromStdString(home_.Path()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home_.File("config")));
    env.insert("XDG_CACHE_HOME", QString::fromStdString(home_.File("cache")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home_.File("data")));
    openbox_.setProcessEnvironment(env);
    openbox_.setStandardOutputFile(QProcess::nullDevice());
    openbox_.setStandardErrorFile(QProcess::nullDevice());
    EndWithTestProcess(openbox_);
    // --sm-disable keeps Openbox from connecting to a session manager.
    openbox_.start("openbox", {"--sm-disable"});
    if (!openbox_.waitForStarted(5000))
        return false;
    // Ready once it has announced itself on the root window.
    return WaitUntil([&] { return Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); },
        10000);
}

QProcessEnvironment Desktop::ClientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables, Qt clients started with this environment use X11 on this DISPLAY
    // rather than offscreen or Wayland.
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    env.insert("DISPLAY", display_);
    return env;
}

// Returns the tool's trimmed standard output and discards its errors. A tool that overruns
// timeoutMs is killed, and whatever it had already written is still returned.
QString Desktop::Run(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(ClientEnvironment());
    p.setStandardErrorFile(QProcess::nullDevice());
    EndWithTestProcess(p);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

std::optional<DesktopWindow> Desktop::Describe(const QString& id) const
{
    const QString info = Run("xwininfo", {"-id", id});
    // A window that has gone away gives no geometry line, so the result is empty.
    if (!info.contains("Absolute upper-left X"))
        return std::nullopt;
    DesktopWindow w;
    w.id = id;
    w.area = QRect(Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
        Field(info, "Width:"), Field(info, "Height:"));
    const QString props = Run("xprop", {"-id", id, "_NET_FRAME_EXTENTS", "_NET_WM_NAME", "WM_NAME", "WM_STATE"});
    static const QRegularExpression extents(R"(_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+))");
    if (const auto m = extents.match(props); m.hasMatch())
        w.frame = QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    // Prefers _NET_WM_NAME, then WM_NAME, then an empty title.
    w.title = QuotedProperty(props, "_NET_WM_NAME").value_or(QuotedProperty(props, "WM_NAME").value_or(""));
    // xprop prints WM_STATE as "window state: Iconic" for a minimised window.
    w.minimised = props.contains("window state: Iconic");
    return w;
}

std::vector<DesktopWindow> Desktop::Windows(qint64 pid) const
{
    std::vector<DesktopWindow> out;
    // xdotool prints one decimal id per line for each visible window of the process.
    const QString ids = Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
        if (auto w = Describe(id.trimmed()))
            out.push_back(*w);
    return out;
}

std::optional<DesktopWindow> Desktop::WaitForWindow(qint64 pid, const QString& titlePattern, int timeoutMs) const
{
    // The pattern may match anywhere in the title.
    const QRegularExpression re(titlePattern);
    std::optional<DesktopWindow> found;
    WaitUntil(
        [&] {
            for (const auto& w : Windows(pid))
                if (re.match(w.title).hasMatch()) {
                    found = w;
                    return true;
                }
            return false;
        },
        timeoutMs);
    // Empty if no window matched before the timeout.
    return found;
}

bool Desktop::WaitUntilGone(qint64 pid, const QString& titlePattern, int timeoutMs) const
{
    const QRegularExpression re(titlePattern);
    // True once no visible window of the process matches, which includes a process with no windows
    // at all.
    return WaitUntil(
        [&] {
            for (const auto& w : Windows(pid))
                if (re.match(w.title).hasMatch())
                    return false;
            return true;
        },
        timeoutMs);
}

// The decimal id of the focused window, comparable with DesktopWindow::id.
QString Desktop::FocusedWindow() const { return Run("xdotool", {"getwindowfocus", "-f"}); }

QStringList Desktop::StackingOrder(qint64 pid) const
{
    const QStringList onScreen =
        Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    QStringList top;
    if (manager_ == WindowManager::Openbox) {
        // The manager's list of its clients, bottom first ("... = window id # 0x..., 0x...").
        const QString list = Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        static const QRegularExpression hex("0x[0-9a-fA-F]+");
        // Prepending reverses the bottom-first list, and the hex ids are turned into decimal to
        // match xdotool's.
        for (auto it = hex.globalMatch(list.mid(list.indexOf('#'))); it.hasNext();)
            top.prepend(QString::number(it.next().captured(0).toULongLong(nullptr, 16)));
    } else {
        // Unframed, the clients are the root's children, which xwininfo lists from the top down.
        static const QRegularExpression child(R"(^\s+(0x[0-9a-fA-F]+) )", QRegularExpression::MultilineOption);
        const QString tree = Run("xwininfo", {"-root", "-children"});
        // Starting at "children:" skips the root's own id, and append keeps xwininfo's top-down
        // order.
        for (auto it = child.globalMatch(tree.mid(tree.indexOf("children:"))); it.hasNext();)
            top.append(QString::number(it.next().captured(1).toULongLong(nullptr, 16)));
    }
    // Keeps only this process's visible windows, without changing their order.
    top.removeIf([&](const QString& id) { return !onScreen.contains(id); });
    return top;
}

// All presses go in one xdotool call, so process start-up does not disturb the timing. intervalMs
// runs from press to press: with times 2, intervalMs 300 and holdMs 100, the gap after the first
// release is 0.2 s.
void Desktop::Click(QPoint screen, int times, int intervalMs, int holdMs) const
{
    QStringList args{"mousemove", QString::number(screen.x()), QString::number(screen.y()), "sleep", "0.05"};
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            args << "sleep" << QString::number(std::max(0, intervalMs - holdMs) / 1000.0);
        args << "mousedown" << "1";
        if (holdMs > 0)
            args << "sleep" << QString::number(holdMs / 1000.0);
        args << "mouseup" << "1";
    }
    Run("xdotool", args);
}

void Desktop::Drag(QPoint from, QPoint to) const
{
    constexpr int kSteps = 10;
    QStringList args{"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.05", "mousedown",
        "1"};
    for (int i = 1; i <= kSteps; ++i) {
        // For example, from 0,0 to 100,0 the third step moves to 30,0.
        const QPoint p = from + (to - from) * i / kSteps;
        args << "sleep" << "0.03" << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    // Pauses before the release so that the last move arrives first.
    args << "sleep" << "0.1" << "mouseup" << "1";
    Run("xdotool", args);
}

void Desktop::Key(const QString& keys) const
{
    // Holds the keys for 60 ms between press and release.
    Run("xdotool", {"keydown", keys, "sleep", "0.06", "keyup", keys});
}

void Desktop::Minimise(const DesktopWindow& window) const
{
    // Without Openbox, nothing minimises the window.
    if (manager_ == WindowManager::Openbox)
        Run("xdotool", {"windowminimize", "--sync", window.id});
}

void Desktop::Activate(const DesktopWindow& window) const
{
    // Under Openbox, the manager activates the window and --sync waits until it has.
    if (manager_ == WindowManager::Openbox)
        Run("xdotool", {"windowactivate", "--sync", window.id});
    else // what a kiosk's own launcher would do
        Run("xdotool", {"windowraise", window.id, "windowfocus", "--sync", window.id});
}

QImage Desktop::Screenshot() const
{
    QProcess p;
    p.setProcessEnvironment(ClientEnvironment());
    p.setStandardErrorFile(QProcess::nullDevice());
    EndWithTestProcess(p);
    // import writes the root window as PNG to standard output. An overrun gives a null image, and
    // so does output that does not decode.
    p.start("import", {"-window", "root", "png:-"});
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

// Tears down the same way the destructor does while the Desktop lives on. Stop ignores processes
// that have already ended, so the destructor can still follow.
void Desktop::CloseDisplay()
{
    lateActivations_.reset();
    Stop(openbox_);
    Stop(server_);
}

} // namespace e2e
