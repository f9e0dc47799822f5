/*
 * Reads and writes designer records. A record is a flat byte string of properties, each being a
 * run of ASCII letters that names it, one blank, then a value whose form the name fixes through a
 * shared table. Int32 values and string lengths take four bytes, most significant first. Booleans
 * take one byte, 0 or 1; colours take three bytes in the order red, green, blue; strings give
 * their length, then their bytes. ParseDesignerRecord walks the bytes in order and throws
 * DesignerRecordError, naming the offset, at the first fault. DesignerRecord builds the same
 * layout with the same form and range checks, so what it writes parses back.
 */
#include "classlib/designer/DesignerRecord.h"

#include <array>
#include <unordered_map>

namespace classlib {

namespace {

const std::unordered_map<std::string_view, PropertyForm>& FormTable()
{
    // The table is built once, on first use. Its string_view keys point at string literals, which
    // live for the whole program.
    static const std::unordered_map<std::string_view, PropertyForm> table = [] {
        std::unordered_map<std::string_view, PropertyForm> t;
        for (auto n : {"Index", "Left", "Top", "Width", "Height", "TabIndex", "TabPanelIndex", "TextSize",
                 "TextAlign", "BorderWidth", "Instrument", "Mode", "Period", "State", "Placement", "Frame",
                 "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "MacProcID", "CaptionAlign",
                 "CaptionPlacement", "CaptionDelta", "IconAlign", "IconDX", "IconDY", "Bevel", "HasMenu",
                 "MenuValue", "ButtonType", "LimitText", "Alignment"})
            t.emplace(n, PropertyForm::Int32);
        for (auto n : {"Visible", "Enabled", "AutoDeactivate", "LockLeft", "LockTop", "LockRight", "LockBottom",
                 "TabStop", "UseFocusRing", "AcceptFocus", "AcceptTabs", "DoubleBuffer", "EraseBackground",
                 "Multiline", "Bold", "Italic", "Underline", "Value", "Composite", "HasBackColor", "FullScreen",
                 "MenuBarVisible", "CloseButton", "Resizeable", "LiveResize", "MaximizeButton", "MinimizeButton",
                 "Default", "Cancel", "ReadOnly", "Styled", "ScrollbarVertical", "ScrollbarHorizontal", "Border",
                 "Password"})
            t.emplace(n, PropertyForm::Boolean);
        for (auto n : {"FillColor", "TextColor", "BorderColor", "TopLeftColor", "BottomRightColor", "BackColor"})
            t.emplace(n, PropertyForm::Color);
        for (auto n : {"Name", "Text", "Caption", "HelpTag", "TextFont", "DataSource", "DataField", "InitialParent",
                 "Title"})
            t.emplace(n, PropertyForm::String);
        return t;
    }();
    return table;
}

struct IntRange {
    // Both bounds are included.
    std::int32_t low, high;
};

// Places and sizes stay within what a screen can hold, so that no sum or difference of them
// overflows where windows and controls are laid out.
constexpr IntRange kPosition{-32768, 32767};
constexpr IntRange kSize{0, 32767};

std::optional<IntRange> RangeOf(std::string_view name)
{
    for (auto n : {"Left", "Top", "IconDX", "IconDY", "CaptionDelta"})
        if (name == n)
            return kPosition;
    for (auto n : {"Width", "Height", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "BorderWidth", "TextSize"})
        if (name == n)
            return kSize;
    return std::nullopt;
}

std::string OutOfRange(std::string_view name, std::int32_t value)
{
    // Only called for a name RangeOf knows, after InRange has found the value outside its range.
    const IntRange r = *RangeOf(name);
    return "value of '" + std::string(name) + "' (Int32) must lie from " + std::to_string(r.low) + " to " +
        std::to_string(r.high) + ", found " + std::to_string(value);
}

bool InRange(std::string_view name, std::int32_t value)
{
    const auto r = RangeOf(name);
    // A name with no range accepts any Int32.
    return !r || (value >= r->low && value <= r->high);
}

const char* FormName(PropertyForm f)
{
    switch (f) {
    case PropertyForm::Int32: return "Int32";
    case PropertyForm::Boolean: return "Boolean";
    case PropertyForm::Color: return "Color";
    case PropertyForm::String: return "String";
    }
    // Reached only for a value outside the enum's four forms.
    return "?";
}

[[noreturn]] void Fail(std::size_t offset, const std::string& what)
{
    throw DesignerRecordError("designer record, offset " + std::to_string(offset) + ": " + what);
}

// The caller must leave four bytes from `at`; need(4) checks this. For example, the bytes 00 00 01
// 2C give 300.
std::uint32_t Read32(std::string_view r, std::size_t at)
{
    return (std::uint32_t(std::uint8_t(r[at])) << 24) | (std::uint32_t(std::uint8_t(r[at + 1])) << 16) |
        (std::uint32_t(std::uint8_t(r[at + 2])) << 8) | std::uint32_t(std::uint8_t(r[at + 3]));
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

std::optional<PropertyForm> FormOfProperty(std::string_view name)
{
    auto it = FormTable().find(name);
    if (it == FormTable().end())
        return std::nullopt;
    return it->second;
}

std::vector<DesignerProperty> ParseDesignerRecord(std::string_view r)
{
    std::vector<DesignerProperty> out;
    std::size_t pos = 0;
    // Each pass consumes one whole property, so an empty record gives an empty vector.
    while (pos < r.size()) {
        const std::size_t start = pos;
        while (pos < r.size() && IsLetter(r[pos]))
            ++pos;
        if (pos == start)
            Fail(start, "expected a property name, found byte " + std::to_string(std::uint8_t(r[start])));
        std::string name(r.substr(start, pos - start));
        // This also fails when the record ends right after the name.
        if (pos >= r.size() || r[pos] != ' ')
            Fail(pos, "property '" + name + "' is not followed by a blank");
        ++pos;
        auto form = FormOfProperty(name);
        if (!form)
            Fail(start, "unknown property '" + name + "'");
        auto need = [&](std::size_t n) {
            // Written as a subtraction, so a length near 2^31 cannot overflow pos + n. pos is at
            // most r.size() here, because a blank was just consumed.
            if (r.size() - pos < n)
                Fail(pos, "value of '" + name + "' (" + FormName(*form) + ") is truncated: needs " +
                        std::to_string(n) + " bytes, " + std::to_string(r.size() - pos) + " left");
        };
        // The recorded offset is where the name starts, not where the value starts.
        DesignerProperty p{name, {}, start};
        switch (*form) {
        case PropertyForm::Int32: {
            need(4);
            // The unsigned value is taken as two's complement, so FF FF FF FF reads as -1, which
            // Left accepts and Width rejects.
            const auto v = std::int32_t(Read32(r, pos));
            if (!InRange(name, v))
                Fail(pos, OutOfRange(name, v));
            p.value = v;
            pos += 4;
            break;
        }
        case PropertyForm::Boolean: {
            need(1);
            const auto b = std::uint8_t(r[pos]);
            // Any byte other than 0 or 1 is refused rather than taken as true.
            if (b > 1)
                Fail(pos, "value of '" + name + "' (Boolean) must be 0 or 1, found " + std::to_string(b));
            p.value = b == 1;
            pos += 1;
            break;
        }
        case PropertyForm::Color:
            need(3);
            p.value = Color{std::uint8_t(r[pos]), std::uint8_t(r[pos + 1]), std::uint8_t(r[pos + 2])};
            pos += 3;
            break;
        case PropertyForm::String: {
            need(4);
            const std::int32_t len = std::int32_t(Read32(r, pos));
            // A length field of 2^31 or more reads as negative here and is refused.
            if (len < 0)
                Fail(pos, "value of '" + name + "' (String) has a negative length " + std::to_string(len));
            pos += 4;
            // Checked after stepping past the length field, so the bytes counted are those of the
            // text itself.
            need(std::size_t(len));
            p.value = std::string(r.substr(pos, std::size_t(len)));
            pos += std::size_t(len);
            break;
        }
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Both checks come before anything is appended, so a failed call leaves bytes_ unchanged.
void DesignerRecord::Name(std::string_view name, PropertyForm form)
{
    auto f = FormOfProperty(name);
    if (!f)
        throw DesignerRecordError("designer record: unknown property '" + std::string(name) + "'");
    if (*f != form)
        throw DesignerRecordError("designer record: property '" + std::string(name) + "' is " + FormName(*f) +
            ", not " + FormName(form));
    bytes_.append(name);
    bytes_.push_back(' ');
}

// Most significant byte first, matching Read32; for example, 300 is written as 00 00 01 2C.
void DesignerRecord::Put32(std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_.push_back(char((v >> shift) & 0xFF));
}

DesignerRecord& DesignerRecord::Int(std::string_view name, std::int32_t value)
{
    // The range is checked before the name is written, so an out-of-range value adds nothing to
    // the record.
    if (!InRange(name, value))
        throw DesignerRecordError("designer record: " + OutOfRange(name, value));
    Name(name, PropertyForm::Int32);
    Put32(std::uint32_t(value));
    return *this;
}

DesignerRecord& DesignerRecord::Bool(std::string_view name, bool value)
{
    Name(name, PropertyForm::Boolean);
    // Only 0 or 1 is written, the two bytes the parser accepts.
    bytes_.push_back(value ? 1 : 0);
    return *this;
}

DesignerRecord& DesignerRecord::Colour(std::string_view name, Color value)
{
    Name(name, PropertyForm::Color);
    bytes_.push_back(char(value.Red));
    bytes_.push_back(char(value.Green));
    bytes_.push_back(char(value.Blue));
    return *this;
}

DesignerRecord& DesignerRecord::Text(std::string_view name, std::string_view value)
{
    Name(name, PropertyForm::String);
    Put32(std::uint32_t(value.size()));
    bytes_.append(value);
    return *this;
}

// Writes the properties in a fixed order: the name, the index, the bounds, visibility and lock
// flags, an empty help tag, and the tab order. A position or size outside its range throws
// DesignerRecordError before any record is returned.
DesignerRecord PlacedControl(std::string_view name, int left, int top, int width, int height, int tabIndex,
    std::int32_t index, std::string_view initialParent)
{
    DesignerRecord r;
    r.Text("Name", name).Int("Index", index).Int("Left", left).Int("Top", top).Int("Width", width)
        .Int("Height", height).Bool("Visible", true).Bool("Enabled", true).Bool("AutoDeactivate", true)
        .Text("HelpTag", "").Bool("LockLeft", false).Bool("LockTop", false).Bool("LockRight", false)
        .Bool("LockBottom", false).Int("TabIndex", tabIndex).Int("TabPanelIndex", 0)
        .Text("InitialParent", initialParent);
    return r;
}

} // namespace classlib
