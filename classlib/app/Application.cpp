#include "classlib/app/Application.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <malloc.h>
#include <iostream>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "classlib/core/Services.h"
#include "classlib/core/StartUp.h"
#include "classlib/files/FolderItem.h"
#include "classlib/menu/MenuHandlers.h"
#include "classlib/ui/DeferredIconStyle.h"
#include "classlib/ui/Window.h"

namespace classlib {

namespace {

struct RunState {
    std::unique_ptr<QApplication> qtApp;
    Ref<Application> app;
    bool deferring = false;
    bool holdingShows = false;
    std::vector<std::function<void()>> heldShows;
    std::vector<std::function<void()>> deferredOpens;
    bool quitRequested = false;
    int exitCode = 0;
    int guardDepth = 0;
    std::function<void()> yieldHook;
};

RunState& State()
{
    // Never destroyed: a QApplication destroyed among the exit handlers, after Qt's own statics,
    // crashes. RuntimeExit ends it in its time.
    static RunState& s = *new RunState;
    return s;
}

std::atomic<bool> running{false}; // from RuntimeInit to the end of RuntimeExit

// exit() called while the program runs (Qt calls it when the display goes away; a library may
// when it runs out of memory, on any thread) must not run the destructors of what is in use on
// this and other threads: the program ends at once, with the code of a program that cannot go on.
void EndAtOnceIfRunning()
{
    if (!running)
        return;
    std::fflush(nullptr);
    std::_Exit(1);
}

void RequestQuit(int code)
{
    auto& s = State();
    if (!s.quitRequested) {
        s.quitRequested = true;
        s.exitCode = code;
    }
    QCoreApplication::exit(s.exitCode);
}

QtMessageHandler previousHandler = nullptr;

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // Qt gives up (typically: the display cannot be opened). Say so once and leave cleanly.
        std::cerr << "Hueberry cannot run: " << message.toStdString() << std::endl;
        std::_Exit(1);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

bool NoDisplayAtAll()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::string Demangle(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && d ? d.get() : name;
    if (auto pos = s.rfind("::"); pos != std::string::npos)
        s = s.substr(pos + 2);
    return s;
}

} // namespace

void Application::AddMenuHandler(const std::string& itemName, std::string_view signature,
    std::function<bool()> handler)
{
    AddMenuHandlerTo(menuHandlers_, itemName, signature, std::move(handler));
}

bool Application::RunMenuHandler(const std::string& itemName)
{
    auto it = menuHandlers_.find(itemName);
    if (it == menuHandlers_.end())
        return false;
    it->second();
    return true;
}

Ref<FolderItem> Application::ExecutableFile() const
{
    return New<FolderItem>(Services().executablePath);
}

void TuneMemoryUse()
{
    // A page is a few 2 MB pictures; glibc would map and unmap each one.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // The sound threads load a soundfont or a voice once and then allocate little: in the one pool
    // they leave no half-used pool of their own behind (2 MB at the first tone).
    mallopt(M_ARENA_MAX, 1);
}

void RuntimeInit(int& argc, char** argv)
{
    TuneMemoryUse();
    BeginStartUp();
    if (NoDisplayAtAll()) {
        std::cerr << "Hueberry needs a graphical display, and none was found." << std::endl;
        std::exit(1);
    }
    previousHandler = qInstallMessageHandler(MessageHandler);
    State().qtApp = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    running = true;
    std::atexit(EndAtOnceIfRunning);
    if (Services().executablePath.empty())
        Services().executablePath = QCoreApplication::applicationFilePath().toStdString();
}

void RunFrameworkInitialization(const std::function<void()>& startup)
{
    State().deferring = true;
    RunGuarded(startup);
}

void RuntimeRegisterAppObject(Ref<Application> app) { State().app = std::move(app); }

Ref<Application> TheApplication() { return State().app; }

int RuntimeRun()
{
    auto& s = State();
    if (!s.quitRequested && s.app)
        RunGuarded([&] { s.app->Event_Open(); });
    s.deferring = false;
    auto opens = std::move(s.deferredOpens);
    s.deferredOpens.clear();
    s.holdingShows = true;
    for (auto& open : opens) {
        if (s.quitRequested)
            break;
        RunGuarded(open);
    }
    s.holdingShows = false;
    auto shows = std::move(s.heldShows);
    s.heldShows.clear();
    for (auto& show : shows) {
        if (s.quitRequested)
            break;
        RunGuarded(show);
    }
    if (s.quitRequested) {
        EndStartUp();
        return s.exitCode;
    }
    // Once more, so that it comes before the destructors of everything start-up made.
    std::atexit(EndAtOnceIfRunning);
    // Start-up is over once the event loop runs out of work with every window shown on screen
    // (drawn as it was exposed).
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [connection] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed()))
                return;
        QObject::disconnect(*connection);
        EndStartUp();
    });
    const int code = QApplication::exec();
    EndStartUp();
    return s.quitRequested ? s.exitCode : code;
}

int RuntimeExit(int code)
{
    EndStartUp();
    CloseAllWindows();
    State().app = nullptr;
    State().qtApp.reset();
    running = false;
    return code;
}

void Quit(int code) { throw QuitRequest{code}; }

bool QuitRequested() { return State().quitRequested; }

int ExitCode() { return State().exitCode; }

void MsgBox(const std::string& text)
{
    NestedEventLoopScope nested;
    Services().messageBox->Show(text);
}

void DoEvents()
{
    {
        NestedEventLoopScope nested;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (State().yieldHook)
            State().yieldHook();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a waiting loop must not spin a core
    }
    if (State().quitRequested)
        throw QuitRequest{State().exitCode};
}

void SetYieldHook(std::function<void()> hook) { State().yieldHook = std::move(hook); }

std::string UnhandledExceptionMessage(std::exception_ptr e)
{
    std::string name = "unknown";
    std::string detail;
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeException& ex) {
        name = ex.ClassName();
        detail = ex.what();
    } catch (const std::exception& ex) {
        name = Demangle(typeid(ex).name());
        detail = ex.what();
    } catch (...) {
    }
    std::string text = "An exception of class " + name + " was not handled.  The application must shut down.";
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

bool RunGuarded(const std::function<void()>& handler)
{
    auto& s = State();
    const bool outermost = s.guardDepth == 0;
    ++s.guardDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{s.guardDepth};
    try {
        handler();
        return true;
    } catch (const QuitRequest& q) {
        if (!outermost)
            throw;
        RequestQuit(q.code);
    } catch (...) {
        if (!outermost)
            throw;
        const auto message = UnhandledExceptionMessage(std::current_exception());
        try {
            MsgBox(message);
        } catch (...) {
        }
        RequestQuit(1);
    }
    return false;
}

void BindPluginEntryPoint(std::string_view declaration)
{
    static constexpr std::string_view kProvided[] = {
        "StringtoPictureMBS(data as String, FileName as String, MimeType as String) as Picture",
    };
    for (auto d : kProvided)
        if (d == declaration)
            return;
    throw UsageError("no plug-in provides \"" + std::string(declaration) + "\"");
}

void ResetQuitForTesting()
{
    State().quitRequested = false;
    State().exitCode = 0;
}

bool OpensAreDeferred() { return State().deferring; }

void DeferOpen(std::function<void()> open) { State().deferredOpens.push_back(std::move(open)); }

bool ShowsAreHeld() { return State().holdingShows; }

void HoldShow(std::function<void()> show) { State().heldShows.push_back(std::move(show)); }

NestedEventLoopScope::NestedEventLoopScope() : savedDepth_(State().guardDepth) { State().guardDepth = 0; }

NestedEventLoopScope::~NestedEventLoopScope() { State().guardDepth = savedDepth_; }

} // namespace classlib
