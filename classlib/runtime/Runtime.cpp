#include "classlib/runtime/Runtime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <signal.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "classlib/app/Application.h"
#include "classlib/core/EventLoop.h"
#include "classlib/core/Services.h"
#include "classlib/core/StartUp.h"
#include "classlib/runtime/PlatformServices.h"
#include "classlib/ui/DeferredIconStyle.h"
#include "classlib/ui/Window.h"

namespace classlib {

namespace {

// Never destroyed: a QApplication destroyed among the exit handlers, after Qt's own statics,
// crashes. RuntimeExit ends it in its time.
std::unique_ptr<QApplication>& QtApp()
{
    static std::unique_ptr<QApplication>& app = *new std::unique_ptr<QApplication>;
    return app;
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

} // namespace

void TuneMemoryUse()
{
    // A page is a few 2 MB pictures; glibc would map and unmap each one.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // The number of pools is left as glibc has it, one per thread here: in a single pool, every
    // allocation of the event loop's thread would wait while a background thread (one loading the
    // soundfont, which runs at a lower priority) holds the pool's lock.
}

void RuntimeInit(int& argc, char** argv)
{
    TuneMemoryUse();
    // A write to the X server's socket after the server has gone would end the program by SIGPIPE,
    // before Qt notices the broken connection and ends it with code 1, as it does otherwise. The
    // write fails instead; a handler, unlike ignoring the signal, is not passed on to the programs
    // this one starts (the browser).
    struct sigaction onBrokenPipe = {};
    onBrokenPipe.sa_handler = [](int) {};
    sigemptyset(&onBrokenPipe.sa_mask);
    onBrokenPipe.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &onBrokenPipe, nullptr);
    BeginStartUp();
    if (NoDisplayAtAll()) {
        std::cerr << "Hueberry needs a graphical display, and none was found." << std::endl;
        std::exit(1);
    }
    previousHandler = qInstallMessageHandler(MessageHandler);
    QtApp() = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    InstallPlatformServices();
    running = true;
    std::atexit(EndAtOnceIfRunning);
    if (Services().executablePath.empty())
        Services().executablePath = QCoreApplication::applicationFilePath().toStdString();
}

void RunFrameworkInitialization(const std::function<void()>& startup)
{
    DeferOpens();
    RunGuarded(startup);
}

int RuntimeRun()
{
    if (!QuitRequested())
        if (auto app = TheApplication())
            RunGuarded([&] { app->Event_Open(); });
    RunDeferredOpens();
    if (QuitRequested()) {
        EndStartUp();
        return ExitCode();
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
    return QuitRequested() ? ExitCode() : code;
}

int RuntimeExit(int code)
{
    EndStartUp();
    CloseAllWindows();
    RuntimeRegisterAppObject(nullptr);
    QtApp().reset();
    running = false;
    return code;
}

} // namespace classlib
