/*
 * Writes designer records from plain value structs. Each layout has a table that pairs entry names
 * with member pointers. A blank-separated order string is walked name by name, each name is looked
 * up in the table, and the member's value is appended through the DesignerRecord call for its
 * type, so output order follows the string rather than the table. FrameRecord requires every frame
 * entry, WithText appends any subset of text entries to its copy of a record, and TabStopControl
 * adds TabStop after PlacedControl's entries.
 */
#include "classlib/designer/LayoutRecords.h"

#include <set>
#include <span>
#include <string>
#include <variant>

#include "classlib/core/Exceptions.h"

namespace classlib {

namespace {

// One entry that a record may be written with: its name and the member that holds its value.
template <class Values>
struct Entry {
    std::string_view name;
    // The alternative the variant holds decides which builder call writes the value: Text, Int,
    // Bool or Colour.
    std::variant<std::string_view Values::*, int Values::*, bool Values::*, Color Values::*> member;
};

// FrameRecord compares the written count with this table's size, so every name listed here becomes
// required in a frame's order.
const Entry<WindowFrame> kFrameEntries[] = {
    {"Title", &WindowFrame::title}, {"Width", &WindowFrame::width}, {"Height", &WindowFrame::height},
    {"MinWidth", &WindowFrame::minWidth}, {"MinHeight", &WindowFrame::minHeight},
    {"MaxWidth", &WindowFrame::maxWidth}, {"MaxHeight", &WindowFrame::maxHeight},
    {"Placement", &WindowFrame::placement}, {"Frame", &WindowFrame::frame},
    {"Composite", &WindowFrame::composite}, {"HasBackColor", &WindowFrame::hasBackColor},
    {"BackColor", &WindowFrame::backColor}, {"Visible", &WindowFrame::visible},
    {"FullScreen", &WindowFrame::fullScreen}, {"MenuBarVisible", &WindowFrame::menuBarVisible},
    {"CloseButton", &WindowFrame::closeButton}, {"Resizeable", &WindowFrame::resizeable},
    {"LiveResize", &WindowFrame::liveResize}, {"MaximizeButton", &WindowFrame::maximizeButton},
    {"MinimizeButton", &WindowFrame::minimizeButton}, {"MacProcID", &WindowFrame::macProcID},
};

// Any subset of these may be named, in any order.
const Entry<TextLook> kTextEntries[] = {
    {"Text", &TextLook::text}, {"TextFont", &TextLook::font}, {"TextSize", &TextLook::size},
    {"TextColor", &TextLook::color}, {"TextAlign", &TextLook::align}, {"Bold", &TextLook::bold},
    {"Italic", &TextLook::italic}, {"Underline", &TextLook::underline}, {"Multiline", &TextLook::multiline},
    {"DataSource", &TextLook::dataSource}, {"DataField", &TextLook::dataField},
};

// Writes the entries named in `order` from `values`; returns how many were written.
template <class Values>
std::size_t WriteInOrder(DesignerRecord& record, const Values& values, std::span<const Entry<Values>> entries,
    std::string_view order, std::string_view what)
{
    // The set's views point into `order`, which outlives the call, and catch a repeated name when
    // insert reports it present.
    std::set<std::string_view> written;
    std::size_t at = 0;
    // Blank runs are skipped one blank at a time: "Title  Width" gives "Title", then "Width". For
    // the last name find returns npos, which min clamps to the string's end.
    while (at < order.size()) {
        if (order[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(order.find(' ', at), order.size());
        const std::string_view name = order.substr(at, end - at);
        at = end;
        const Entry<Values>* entry = nullptr;
        for (const auto& e : entries)
            if (e.name == name)
                entry = &e;
        if (!entry)
            throw UsageError("'" + std::string(name) + "' is not an entry of " + std::string(what));
        // Both throws come before the entry is written. Entries already appended stay in `record`,
        // which FrameRecord discards and WithText holds as its own by-value copy.
        if (!written.insert(name).second)
            throw UsageError("'" + std::string(name) + "' is given twice for " + std::string(what));
        std::visit(
            [&](auto member) {
                // The member pointer reads the named field from `values`.
                const auto& value = values.*member;
                using T = std::decay_t<decltype(value)>;
                // Chosen at compile time per alternative; the final branch can only be Color.
                if constexpr (std::is_same_v<T, std::string_view>)
                    record.Text(name, value);
                else if constexpr (std::is_same_v<T, int>)
                    record.Int(name, value);
                else if constexpr (std::is_same_v<T, bool>)
                    record.Bool(name, value);
                else
                    record.Colour(name, value);
            },
            entry->member);
    }
    // Unknown and repeated names have thrown by now, so this count equals the number of entries
    // written.
    return written.size();
}

} // namespace

DesignerRecord FrameRecord(const WindowFrame& frame, std::string_view order)
{
    DesignerRecord record;
    // Only an order naming all 21 entries once each reaches 21; naming 20 of them throws with the
    // given order quoted.
    if (WriteInOrder<WindowFrame>(record, frame, kFrameEntries, order, "a window's frame") != std::size(kFrameEntries))
        throw UsageError("a window's frame record gives all " + std::to_string(std::size(kFrameEntries)) +
            " entries, not only \"" + std::string(order) + "\"");
    return record;
}

DesignerRecord WithText(DesignerRecord record, const TextLook& look, std::string_view order)
{
    // The count is ignored, so an empty order returns the record unchanged.
    WriteInOrder<TextLook>(record, look, kTextEntries, order, "a control's text");
    return record;
}

DesignerRecord TabStopControl(std::string_view name, int left, int top, int width, int height, int tabIndex,
    std::int32_t index, std::string_view initialParent)
{
    DesignerRecord record = PlacedControl(name, left, top, width, height, tabIndex, index, initialParent);
    // Appended after PlacedControl's entries, so TabStop is the record's last entry.
    record.Bool("TabStop", true);
    return record;
}

} // namespace classlib
