#pragma once
// Window classes known to the class library by their full class name ("wHelp.wHelp"), each with
// the factory of a new instance: code can reach a window by name alone, as _GetImplicitWindow
// does, without seeing the window's class.

#include <functional>
#include <string>

#include "classlib/core/Ref.h"
#include "classlib/ui/Window.h"

namespace classlib {

using WindowFactory = std::function<Ref<Window>()>;

// Makes a class known by its name; a name registered again keeps its first factory.
void RegisterWindowClass(const std::string& className, WindowFactory make);

// The single instance of the class named, made by its factory and built (Window.Constructor)
// when there is none. A name never registered is refused with UsageError.
Ref<Window> ImplicitWindowNamed(const std::string& className);

// Registers W under its class name as the program starts: a static object in the window's own file.
template <class W>
struct WindowClass {
    explicit WindowClass(const char* className)
    {
        RegisterWindowClass(className, [] { return Ref<Window>(New<W>()); });
    }
};

} // namespace classlib
