#pragma once
// The run of the program, in order: RuntimeInit, RunFrameworkInitialization(startup), RuntimeRun,
// RuntimeExit.

#include <functional>

namespace classlib {

// Starts Qt; with no display at all it says so in one line and exits with code 1.
void RuntimeInit(int& argc, char** argv);
// Keeps freed picture-sized buffers in the process for reuse, rather than handing them back to the
// system and faulting them in afresh on the next page. RuntimeInit does it.
void TuneMemoryUse();
// Runs the program's start-up (building the application object and its default window).
// Window Open events raised during it wait until the application's Open has run.
void RunFrameworkInitialization(const std::function<void()>& startup);
// Raises the application's Open, then the waiting window Opens, then runs the event loop until
// the program quits. Returns the exit code.
int RuntimeRun();
// Shuts the class library down; returns the exit code.
int RuntimeExit(int code);

} // namespace classlib
