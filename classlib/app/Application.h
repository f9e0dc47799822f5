#pragma once
// The application object and the run of the program: start-up, the event loop, quitting,
// modal messages, the yield to the event loop and unhandled exceptions.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "classlib/core/Ref.h"
#include "classlib/menu/MenuItem.h"

namespace classlib {

class FolderItem;
class Window;

class Application : public std::enable_shared_from_this<Application> {
public:
    virtual ~Application() = default;

    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    Ref<classlib::MenuBar> MenuBar() const { return menuBar_; }
    void SetMenuBar(Ref<classlib::MenuBar> bar) { menuBar_ = std::move(bar); }

    // Binds a menu item, by name, to a handler of the application object. The signature text
    // must be "(  ) as Boolean".
    void AddMenuHandler(const std::string& itemName, std::string_view signature, std::function<bool()> handler);
    bool HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) > 0; }
    // Runs the handler bound to the item; false when there is none.
    bool RunMenuHandler(const std::string& itemName);

    Ref<FolderItem> ExecutableFile() const;

private:
    Ref<classlib::MenuBar> menuBar_;
    std::map<std::string, std::function<bool()>> menuHandlers_;
};

// The run, in order: RuntimeInit, RunFrameworkInitialization(startup), RuntimeRun, RuntimeExit.
// RuntimeInit starts Qt; with no display at all it says so in one line and exits with code 1.
void RuntimeInit(int& argc, char** argv);
// Keeps freed picture-sized buffers in the process for reuse, rather than handing them back to the
// system and faulting them in afresh on the next page, and gives every thread the one memory pool.
// RuntimeInit does it.
void TuneMemoryUse();
// Runs the program's start-up (building the application object and its default window).
// Window Open events raised during it wait until the application's Open has run.
void RunFrameworkInitialization(const std::function<void()>& startup);
void RuntimeRegisterAppObject(Ref<Application> app);
Ref<Application> TheApplication();
// Raises the application's Open, then the waiting window Opens, then runs the event loop until
// the program quits. Returns the exit code.
int RuntimeRun();
// Shuts the class library down; returns the exit code.
int RuntimeExit(int code);

// Ends the program with the code: unwinds the running handler (QuitRequest) and the event loop.
[[noreturn]] void Quit(int code = 0);
bool QuitRequested();
int ExitCode();

// Modal message; returns when dismissed (or at once where nobody can see it).
void MsgBox(const std::string& text);

// A turn for the event loop and the library's background tasks, for waiting loops.
void DoEvents();
// Work that a waiting loop's turn also gives (tests use it to advance an offline clock).
void SetYieldHook(std::function<void()> hook);

// Runs a handler that the event loop calls: Quit ends the loop, and any other exception that
// escapes it ends the program with a message naming the exception. True when it ran through.
bool RunGuarded(const std::function<void()>& handler);
// The message an exception ends the program with.
std::string UnhandledExceptionMessage(std::exception_ptr e);

// Binds a plug-in function by its declaration; refuses a declaration the library does not provide.
void BindPluginEntryPoint(std::string_view declaration);

// Clears a requested quit, so that a test can go on after code that quit.
void ResetQuitForTesting();

// While start-up runs, window Opens wait; after it they run at once.
bool OpensAreDeferred();
void DeferOpen(std::function<void()> open);
// While those Opens run, windows they show are put on screen only once all have run: a window
// closed again meanwhile (a splash) never reaches the screen.
bool ShowsAreHeld();
void HoldShow(std::function<void()> show);

// Nested event loops (modal dialogs) call handlers afresh: guards inside them stand alone.
class NestedEventLoopScope {
public:
    NestedEventLoopScope();
    ~NestedEventLoopScope();

private:
    int savedDepth_;
};

} // namespace classlib
