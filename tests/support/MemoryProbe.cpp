/*
 * Reads the process's peak resident size with getrusage, which Linux reports in kilobytes, and
 * tells whether AddressSanitizer was compiled in.
 */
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
    // The peak never falls, so a step staying under an earlier high mark shows 0.
    return (PeakKB() - before) / 1024;
}

bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}
