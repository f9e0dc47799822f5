#include "classlib/core/Services.h"

namespace classlib {

namespace {

// Linux has no "sysv" selector: the version is not obtained.
class LinuxSystemInfo : public SystemInfoService {
public:
    bool Gestalt(const std::string&, std::int32_t&) override { return false; }
};

} // namespace

ServiceSet& Services()
{
    // The message box and the browser need a screen: starting the program puts them in
    // (runtime/PlatformServices.h).
    // Never destroyed: timers and windows that go among the exit handlers still look here.
    static ServiceSet& services = [] () -> ServiceSet& {
        auto* set = new ServiceSet;
        set->systemInfo = std::make_shared<LinuxSystemInfo>();
        return *set;
    }();
    return services;
}

} // namespace classlib
