#pragma once
// Designer records: the packed property string that gives a window or a control its initial
// properties. A record is a run of entries with no separator: the property name in ASCII letters,
// one blank, then the value in the property's form:
//   Int32   4 bytes big-endian
//   Boolean 1 byte, 0 or 1
//   Color   3 bytes R, G, B
//   String  Int32 big-endian byte count, then UTF-8 bytes
// The form of each name is fixed (PropertyForm). Parsing is strict: an unknown name, a truncated
// value, a value of the wrong form, or a place or size beyond what a screen holds (places from
// -32768 to 32767, sizes from 0 to 32767) is rejected with the name and the byte offset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "classlib/core/Color.h"
#include "classlib/core/Exceptions.h"

namespace classlib {

enum class PropertyForm { Int32, Boolean, Color, String };

// The form of a property name; nothing for a name no record may hold.
std::optional<PropertyForm> FormOfProperty(std::string_view name);

// Index of a control that is not an element of a control array.
inline constexpr std::int32_t kNoIndex = INT32_MIN;

using PropertyValue = std::variant<std::int32_t, bool, Color, std::string>;

struct DesignerProperty {
    std::string name;
    PropertyValue value;
    std::size_t offset = 0; // where the entry starts in the record

    std::int32_t AsInt() const { return std::get<std::int32_t>(value); }
    bool AsBool() const { return std::get<bool>(value); }
    Color AsColor() const { return std::get<Color>(value); }
    const std::string& AsString() const { return std::get<std::string>(value); }
};

class DesignerRecordError : public UsageError {
public:
    using UsageError::UsageError;
    const char* ClassName() const override { return "DesignerRecordError"; }
};

// Splits a record into its entries, in order. Throws DesignerRecordError.
std::vector<DesignerProperty> ParseDesignerRecord(std::string_view record);

// Builds a record. Each call checks the name's form, so a record the program writes always parses.
class DesignerRecord {
public:
    DesignerRecord& Int(std::string_view name, std::int32_t value);
    DesignerRecord& Bool(std::string_view name, bool value);
    DesignerRecord& Colour(std::string_view name, Color value);
    DesignerRecord& Text(std::string_view name, std::string_view value);

    const std::string& Bytes() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

private:
    void Name(std::string_view name, PropertyForm form);
    void Put32(std::uint32_t v);
    std::string bytes_;
};

// The entries every placed control of a window carries: its name and array index, place and size,
// shown and enabled, no help tag, no edge locks, its tab order on the window's first tab panel,
// and the control it lies inside (none: the window).
DesignerRecord PlacedControl(std::string_view name, int left, int top, int width, int height, int tabIndex,
    std::int32_t index = kNoIndex, std::string_view initialParent = "");

} // namespace classlib
