/*
 * Builds the designer record for a one-line label: a 20-pixel-high tab-stop control with its text
 * look, optionally placed inside a named parent control.
 */
#include "infowindows/LabelRecord.h"

using namespace classlib;

namespace hueberry {

DesignerRecord LabelRecord(const std::string& name, int left, int top, int width, int tabIndex,
    const TextLook& look, const std::string& initialParent)
{
    return WithText(TabStopControl(name, left, top, width, 20, tabIndex, kNoIndex, initialParent), look,
        "Text TextFont TextSize Bold Italic Underline TextColor TextAlign Multiline DataSource DataField");
}

} // namespace hueberry
