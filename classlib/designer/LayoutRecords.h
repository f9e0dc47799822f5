#pragma once
// The designer records of a window's layout, written from their values: the window's frame, a
// placed control that is a tab stop, and the entries of a control that shows text. Each layout
// keeps the order of its own entries, so the entries are written in the order that their names
// are given, as one string of names with blanks between them.

#include <string_view>

#include "classlib/core/Color.h"
#include "classlib/designer/DesignerRecord.h"

namespace classlib {

// A window's frame; the values every window of the program shares are the defaults.
struct WindowFrame {
    std::string_view title = "";
    int width = 0, height = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    int placement = 0;
    int frame = 0;
    bool composite = false;
    bool hasBackColor = false;
    Color backColor = kWhite;
    bool visible = true, fullScreen = false, menuBarVisible = true;
    bool closeButton = true, resizeable = false, liveResize = false, maximizeButton = false, minimizeButton = true;
    int macProcID = 0;
};

// The window's record: every one of the frame's 21 entries (Title, Width, Height, MinWidth,
// MinHeight, MaxWidth, MaxHeight, Placement, Frame, Composite, HasBackColor, BackColor, Visible,
// FullScreen, MenuBarVisible, CloseButton, Resizeable, LiveResize, MaximizeButton,
// MinimizeButton, MacProcID), once each, in the order given. Refuses any other order with
// UsageError.
DesignerRecord FrameRecord(const WindowFrame& frame, std::string_view order);

// What a control that shows text gives: its text and its look.
struct TextLook {
    std::string_view text = "";
    std::string_view font = "Geneva";
    int size = 12;
    Color color = kBlack;
    int align = 0;
    bool bold = false, italic = false, underline = false, multiline = false;
    std::string_view dataSource = "", dataField = "";
};

// The record followed by the text entries named (of Text, TextFont, TextSize, TextColor,
// TextAlign, Bold, Italic, Underline, Multiline, DataSource, DataField; each at most once), in
// the order given. Refuses another name, or one given twice, with UsageError.
DesignerRecord WithText(DesignerRecord record, const TextLook& look, std::string_view order);

// A placed control (PlacedControl) that is a tab stop.
DesignerRecord TabStopControl(std::string_view name, int left, int top, int width, int height, int tabIndex,
    std::int32_t index = kNoIndex, std::string_view initialParent = "");

} // namespace classlib
