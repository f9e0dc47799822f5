#pragma once
// How much memory a step takes, seen from outside it.

#include <functional>

// How far the process's peak resident memory rose while `step` ran, in megabytes. A step that
// allocates and touches a large block shows it, whatever it frees again afterwards.
long PeakGrowthMB(const std::function<void()>& step);

// Whether this program runs under AddressSanitizer, whose shadow memory and quarantine make memory
// figures of no use and take far more address space than a limit meant for the program allows.
bool UnderAddressSanitizer();
