/*
 * Creates a canvas owned by the window and registers it under its name, then sets its picture
 * backdrop before applying its designer record.
 */
#include "classlib/ui/WindowBuilding.h"

namespace classlib {

Ref<Canvas> CreateCanvas(Window& window, const std::string& name, Ref<Picture> backdrop, std::string_view record)
{
    auto canvas = window.NewControl<Canvas>();
    window.AddControl(canvas, name);
    canvas->SetBackdrop(std::move(backdrop));
    canvas->SetProperties(record);
    return canvas;
}

} // namespace classlib
