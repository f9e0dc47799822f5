// Designer records: parsed, rebuilt, and applied to a window and to a control of every kind that
// takes one. A record that parses rebuilds byte for byte; applying it either works or is refused
// with the class library's exception, and the controls then draw.

#include <string_view>
#include <variant>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include "FuzzSupport.h"
#include "classlib/classlib.h"

using namespace classlib;

namespace {

std::string Rebuilt(const std::vector<DesignerProperty>& properties)
{
    DesignerRecord r;
    for (const DesignerProperty& p : properties) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t>)
                    r.Int(p.name, v);
                else if constexpr (std::is_same_v<V, bool>)
                    r.Bool(p.name, v);
                else if constexpr (std::is_same_v<V, Color>)
                    r.Colour(p.name, v);
                else
                    r.Text(p.name, v);
            },
            p.value);
    }
    return r.Bytes();
}

template <class C>
Ref<RectControl> Placed(Window& w, const char* name)
{
    auto c = w.NewControl<C>();
    w.AddControl(c, name);
    return c;
}

template <class F>
void Refusable(F&& apply)
{
    try {
        apply();
    } catch (const RuntimeException&) {
        // refused: a property the control does not take, or a record that does not parse
    }
}

// A canvas keeps pixels for the whole of its area, and Qt's style paints a button through a
// pixmap of its whole size: a record asking for more than the fuzzer's memory allows (sizes go up
// to 32767 x 32767) is given to every control but the canvas, and nothing is drawn.
bool AreaFits(const std::vector<DesignerProperty>& properties)
{
    std::int64_t width = 0, height = 0;
    for (const DesignerProperty& p : properties) {
        if (const auto* v = std::get_if<std::int32_t>(&p.value)) {
            if (p.name == "Width")
                width = *v;
            else if (p.name == "Height")
                height = *v;
        }
    }
    return width * height <= 4096 * 4096;
}

// The record given to a new window and to a control of every kind, each of which then draws.
void Apply(std::string_view record, bool areaFits)
{
    auto window = New<Window>();
    Refusable([&] { window->SetProperties(record); });
    fuzz::Check(window->Width() >= 0 && window->Height() >= 0, "a window's size is never negative");
    // A host first, so that a record naming it as InitialParent places a control inside it.
    const Ref<RectControl> controls[] = {Placed<Rectangle>(*window, "Rectangle1"),
        Placed<StaticText>(*window, "StaticText1"), Placed<Canvas>(*window, "Canvas1"),
        Placed<Oval>(*window, "ovlCurrentColor"), Placed<BevelButton>(*window, "bbNext"),
        Placed<PushButton>(*window, "PushButton1"), Placed<CheckBox>(*window, "chOverlay"),
        Placed<EditField>(*window, "EditField1")};
    QImage drawn(64, 64, QImage::Format_RGB32);
    for (const Ref<RectControl>& c : controls) {
        if (!areaFits && c.As<Canvas>())
            continue;
        Refusable([&] { c->SetProperties(record); });
        if (areaFits)
            c->Widget()->render(&drawn);
    }
    auto timer = window->NewControl<Timer>();
    window->AddControl(timer, "Timer2");
    Refusable([&] { timer->SetProperties(record); });
    window->Close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    // Once through, so that what Qt sets up on first use (fonts above all) is not counted against
    // the first input as a leak.
    const DesignerRecord warmUp = DesignerRecord().Text("Text", "Warm").Int("TextSize", 12);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(warmUp.Bytes().data()), warmUp.Bytes().size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    std::vector<DesignerProperty> properties;
    try {
        properties = ParseDesignerRecord(record);
    } catch (const DesignerRecordError&) {
        return 0;
    }
    fuzz::Check(Rebuilt(properties) == record, "a record that parses rebuilds byte for byte");
    Apply(record, AreaFits(properties));
    // Windows and controls hand their widgets to the event loop to delete; there is none here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

