#include "MemoryProbe.h"

#include <sys/resource.h>

namespace {

long PeakKB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

long PeakGrowthMB(const std::function<void()>& step)
{
    const long before = PeakKB();
    step();
    return (PeakKB() - before) / 1024;
}
