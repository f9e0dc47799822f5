#pragma once
// The program's start-up, from the class library's start until its event loop has shown the first
// window and has nothing left to do. Work off the event loop's thread that the first window need
// not wait for, but would be slowed down by (opening a sound device loads some thirty libraries),
// waits until start-up is over. Outside a program's run (tests, tools) there is no start-up.

#include <chrono>

namespace classlib {

void BeginStartUp();
void EndStartUp();
// Returns when start-up is over, or after `limit` at most.
void WaitUntilStartedUp(std::chrono::milliseconds limit);

} // namespace classlib
