#pragma once
// How the event loop runs the program's handlers: the guard around each, quitting, modal messages,
// the turn a waiting loop gives the event loop, and the window Opens that wait for start-up.

#include <exception>
#include <functional>
#include <string>

namespace classlib {

// Ends the program with the code: unwinds the running handler (QuitRequest) and the event loop.
[[noreturn]] void Quit(int code = 0);
bool QuitRequested();
int ExitCode();
// Clears a requested quit, so that a test can go on after code that quit.
void ResetQuitForTesting();

// Modal message; returns when dismissed (or at once where nobody can see it).
void MsgBox(const std::string& text);

// A turn for the event loop and the library's background tasks, for waiting loops (and the
// services' yieldHook).
void DoEvents();

// Runs a handler that the event loop calls: Quit ends the loop, and any other exception that
// escapes it ends the program with a message naming the exception. True when it ran through.
bool RunGuarded(const std::function<void()>& handler);
// The message an exception ends the program with.
std::string UnhandledExceptionMessage(std::exception_ptr e);

// Nested event loops (modal dialogs) call handlers afresh: guards inside them stand alone.
class NestedEventLoopScope {
public:
    NestedEventLoopScope();
    ~NestedEventLoopScope();

private:
    int savedDepth_;
};

// During start-up (from DeferOpens until RunDeferredOpens) window Opens wait; after it they run at
// once.
void DeferOpens();
bool OpensAreDeferred();
void DeferOpen(std::function<void()> open);
// Runs the Opens that waited, in order, until one quits. While they run, windows they show are put
// on screen only once all have run: a window closed again meanwhile (a splash) never reaches the
// screen.
void RunDeferredOpens();
bool ShowsAreHeld();
void HoldShow(std::function<void()> show);

} // namespace classlib
