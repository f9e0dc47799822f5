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
    if (auto existing = GetImplicitWindow(className))
        return existing;
    auto it = Factories().find(className);
    if (it == Factories().end())
        throw UsageError("no window class is named '" + className + "'");
    Ref<Window> w = it->second();
    w->Constructor(className);
    return w;
}

} // namespace classlib
