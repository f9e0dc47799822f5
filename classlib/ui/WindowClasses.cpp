/*
 * Keeps a registry from full window-class name to factory in a function-local static map, so the
 * static WindowClass objects in other files can register whatever their start-up order.
 * ImplicitWindowNamed hands ImplicitWindowMadeBy a factory that looks the name up.
 */
#include "classlib/ui/WindowClasses.h"

#include <map>

#include "classlib/core/Exceptions.h"

namespace classlib {

namespace {

std::map<std::string, WindowFactory>& Factories()
{
    static std::map<std::string, WindowFactory> factories;
    return factories;
}

} // namespace

void RegisterWindowClass(const std::string& className, WindowFactory make)
{
    Factories().emplace(className, std::move(make));
}

Ref<Window> ImplicitWindowNamed(const std::string& className)
{
    // The lookup, and the UsageError for an unknown name, happen only if this lambda is actually
    // called.
    return ImplicitWindowMadeBy(className, [&className] {
        auto it = Factories().find(className);
        if (it == Factories().end())
            throw UsageError("no window class is named '" + className + "'");
        return it->second();
    });
}

} // namespace classlib
