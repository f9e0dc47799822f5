#include "classlib/ui/WindowBuilding.h"

namespace classlib {

Ref<Canvas> CreateCanvas(Window& window, const std::string& name, Ref<Picture> backdrop, std::string_view record)
{
    window.AddControl(window.NewControl<Canvas>(), name);
    window.Find<Canvas>(name)->SetBackdrop(std::move(backdrop));
    window.Find<Canvas>(name)->SetProperties(record);
    return window.Find<Canvas>(name);
}

} // namespace classlib
