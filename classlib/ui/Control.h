#pragma once
// The base of every control a window holds by name: visual controls (RectControl) and members
// that are never drawn (NotePlayer, Timer). Events are bound by name to the window's handlers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "classlib/designer/DesignerRecord.h"

namespace classlib {

class Graphics;
class Window;

// The handler forms, one per event signature:
//   "(  )"                        void()
//   "( Int32, Int32 ) as Boolean" bool(int, int)
//   "( Int32, Int32 )"            void(int, int)
//   "( Graphics )"                void(Graphics&)
using EventHandler = std::variant<std::function<void()>, std::function<bool(int, int)>,
    std::function<void(int, int)>, std::function<void(Graphics&)>>;

class Control : public std::enable_shared_from_this<Control> {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual const char* ClassName() const = 0;

    const std::string& Name() const { return name_; }
    std::int32_t Index() const { return index_; }
    Window* OwnerWindow() const { return window_; }

    // Applies a designer record (see DesignerRecord.h) property by property.
    void SetProperties(std::string_view record);

    // Binding, by event name; the library has checked the signature text (BindEventHandler).
    void SetHandler(std::string_view event, EventHandler handler);
    bool HasHandler(std::string_view event) const;
    // The events this class raises; binding any other name is refused.
    virtual bool RaisesEvent(std::string_view event) const;

    // Raising events. A missing handler does nothing (MouseDown then reports False).
    void RaiseAction();
    bool RaiseMouseDown(int x, int y);
    void RaiseMouseUp(int x, int y);
    void RaiseMouseEnter();
    void RaiseMouseExit();
    void RaisePaint(Graphics& g);

protected:
    Control() = default;

    // One designer property; unknown ones are refused with UsageError naming property and class.
    virtual void ApplyProperty(const DesignerProperty& p);
    // Called once all properties of a record have been applied.
    virtual void PropertiesApplied() {}
    [[noreturn]] void RefuseProperty(const DesignerProperty& p) const;
    virtual void HandlersChanged() {}

private:
    friend class Window;
    std::string name_;
    std::int32_t index_ = kNoIndex;
    Window* window_ = nullptr;
    std::map<std::string, EventHandler, std::less<>> handlers_;
};

// Binds a control's event to a handler. The signature text must be the event's own (the forms
// above) and the handler must be of that form; anything else is refused with UsageError.
void InstallInstanceEventHandler(Control& control, std::string_view event, std::string_view signature,
    EventHandler handler);

} // namespace classlib
