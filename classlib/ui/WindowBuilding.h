#pragma once
// Building a window's controls the one way every window does it, in its CreateControls: each
// control made (owned by the window), registered under its name, given its picture backdrop
// where it has one, and given its designer record; then each of its events
// bound, by name, to a handler of the window with the signature text of the handler's form. And
// the window's menu handlers, bound in its AddMenuHandlers.

#include <functional>
#include <string>
#include <string_view>

#include "classlib/core/Ref.h"
#include "classlib/ui/Canvas.h"
#include "classlib/ui/Control.h"
#include "classlib/ui/Window.h"

namespace classlib {

// Creation of a control made beforehand (constructed with its index, or told its window).
template <class C>
Ref<C> CreateControl(Window& window, Ref<C> control, const std::string& name, std::string_view record)
{
    window.AddControl(control, name);
    control->SetProperties(record);
    return control;
}

// Creation of a new control of class C.
template <class C>
Ref<C> CreateControl(Window& window, const std::string& name, std::string_view record)
{
    return CreateControl(window, window.NewControl<C>(), name, record);
}

// Creation of a canvas with a picture backdrop (none when the picture is nil).
Ref<Canvas> CreateCanvas(Window& window, const std::string& name, Ref<Picture> backdrop, std::string_view record);

// The signature text under which a handler of the form F is bound.
template <class F>
constexpr std::string_view SignatureText() = delete;
template <>
constexpr std::string_view SignatureText<void()>() { return "(  )"; }
template <>
constexpr std::string_view SignatureText<bool(int, int)>() { return "( Int32, Int32 ) as Boolean"; }
template <>
constexpr std::string_view SignatureText<void(int, int)>() { return "( Int32, Int32 )"; }
template <>
constexpr std::string_view SignatureText<void(Graphics&)>() { return "( Graphics )"; }

// Binds an event of the window's control, found by its name, to a handler.
template <class F>
void BindEvent(Window& window, const std::string& control, std::string_view event, std::function<F> handler)
{
    InstallInstanceEventHandler(*window.ControlNamed(control), event, SignatureText<F>(), std::move(handler));
}

// Binds an event of the window's control to a handler of the window's own, called on the window.
template <class W, class R, class... Args>
void BindEvent(W& window, const std::string& control, std::string_view event, R (W::*handler)(Args...))
{
    W* self = &window;
    BindEvent<R(Args...)>(window, control, event,
        std::function<R(Args...)>([self, handler](Args... args) { return (self->*handler)(args...); }));
}

// Binds a menu item, by name, to a handler of the target window (taken as a W), with the
// signature text "(  ) as Boolean".
template <class W>
void BindMenuHandler(const Ref<Window>& target, const std::string& itemName, bool (W::*handler)())
{
    W& window = *target.As<W>();
    W* self = &window;
    window.AddMenuHandler(itemName, "(  ) as Boolean", [self, handler] { return (self->*handler)(); });
}

} // namespace classlib
