/*
 * Implements the base control. Designer properties are applied one by one, then PropertiesApplied
 * runs, and any name no class takes ends in RefuseProperty. Handlers sit in a map keyed by event
 * name, and each Raise method looks up its event and calls the matching variant alternative.
 * InstallInstanceEventHandler is the checked way in. It requires the event to be in kEventForms
 * and raised by the class, the signature text to match exactly and the handler's alternative to
 * equal the form's, and only then does SetHandler store it.
 */
#include "classlib/ui/Control.h"

#include <array>

namespace classlib {

namespace {

struct EventForm {
    std::string_view event;
    std::string_view signature;
    std::size_t alternative; // index into EventHandler
};

// The alternative numbers follow the EventHandler variant: 0 void(), 1 bool(int, int), 2 void(int,
// int), 3 void(Graphics&).
constexpr std::array<EventForm, 6> kEventForms{{
    {"Action", "(  )", 0},
    {"MouseEnter", "(  )", 0},
    {"MouseExit", "(  )", 0},
    {"MouseDown", "( Int32, Int32 ) as Boolean", 1},
    {"MouseUp", "( Int32, Int32 )", 2},
    {"Paint", "( Graphics )", 3},
}};

// Linear search over the table; returns null for an unknown event name.
const EventForm* FormOf(std::string_view event)
{
    for (const auto& f : kEventForms)
        if (f.event == event)
            return &f;
    return nullptr;
}

// std::get throws bad_variant_access if the handler holds another alternative.
// InstallInstanceEventHandler checks this; SetHandler does not.
template <class F, class... A>
auto Call(const EventHandler* h, A&&... args)
{
    return std::get<F>(*h)(std::forward<A>(args)...);
}

} // namespace

Control::~Control() = default;

void Control::SetProperties(std::string_view record)
{
    // If a property is refused, the throw also skips PropertiesApplied.
    for (const auto& p : ParseDesignerRecord(record))
        ApplyProperty(p);
    PropertiesApplied();
}

// The end of the ApplyProperty chain: each subclass handles its own names and passes the rest
// here.
void Control::ApplyProperty(const DesignerProperty& p)
{
    if (p.name == "Name")
        name_ = p.AsString();
    else if (p.name == "Index")
        index_ = p.AsInt();
    else if (p.name == "TabPanelIndex" || p.name == "HelpTag")
        ; // kept by the designer; nothing to show here
    else
        RefuseProperty(p);
}

void Control::RefuseProperty(const DesignerProperty& p) const
{
    // The message gives the property's offset in the record and the concrete class, as in
    // "designer record, offset 12: property 'Foo' does not apply to Canvas".
    throw DesignerRecordError("designer record, offset " + std::to_string(p.offset) + ": property '" + p.name +
        "' does not apply to " + ClassName());
}

bool Control::RaisesEvent(std::string_view) const { return false; }

void Control::SetHandler(std::string_view event, EventHandler handler)
{
    // Replaces any earlier handler for the same event, then lets a subclass react through
    // HandlersChanged.
    handlers_.insert_or_assign(std::string(event), std::move(handler));
    HandlersChanged();
}

// The std::less<> comparator allows lookup by string_view without building a std::string.
bool Control::HasHandler(std::string_view event) const { return handlers_.find(event) != handlers_.end(); }

void Control::RaiseAction()
{
    if (auto it = handlers_.find("Action"); it != handlers_.end())
        Call<std::function<void()>>(&it->second);
}

// Returns the handler's answer, or false when no MouseDown handler is bound.
bool Control::RaiseMouseDown(int x, int y)
{
    if (auto it = handlers_.find("MouseDown"); it != handlers_.end())
        return Call<std::function<bool(int, int)>>(&it->second, x, y);
    return false;
}

void Control::RaiseMouseUp(int x, int y)
{
    if (auto it = handlers_.find("MouseUp"); it != handlers_.end())
        Call<std::function<void(int, int)>>(&it->second, x, y);
}

void Control::RaiseMouseEnter()
{
    if (auto it = handlers_.find("MouseEnter"); it != handlers_.end())
        Call<std::function<void()>>(&it->second);
}

void Control::RaiseMouseExit()
{
    if (auto it = handlers_.find("MouseExit"); it != handlers_.end())
        Call<std::function<void()>>(&it->second);
}

void Control::RaisePaint(Graphics& g)
{
    if (auto it = handlers_.find("Paint"); it != handlers_.end())
        Call<std::function<void(Graphics&)>>(&it->second, g);
}

void InstallInstanceEventHandler(Control& control, std::string_view event, std::string_view signature,
    EventHandler handler)
{
    const EventForm* form = FormOf(event);
    // Used only in error messages, such as "PushButton 'OK'".
    const std::string where = std::string(control.ClassName()) + " '" + control.Name() + "'";
    if (!form || !control.RaisesEvent(event))
        throw UsageError("event '" + std::string(event) + "' is not an event of " + where);
    // The text must match exactly, spaces included: "()" is refused for Action, which expects "(
    // )".
    if (signature != form->signature)
        throw UsageError("event '" + std::string(event) + "' of " + where + " has the signature \"" +
            std::string(form->signature) + "\", not \"" + std::string(signature) + "\"");
    // variant::index gives the alternative held; MouseUp, for example, needs index 2, void(int,
    // int).
    if (handler.index() != form->alternative)
        throw UsageError("the handler for '" + std::string(event) + "' of " + where +
            " does not take the form \"" + std::string(form->signature) + "\"");
    control.SetHandler(event, std::move(handler));
}

} // namespace classlib
