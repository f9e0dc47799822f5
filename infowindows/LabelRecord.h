#pragma once
// The one-line labels of the help and about windows.

#include <string>

#include "classlib/classlib.h"

namespace hueberry {

// A label 20 pixels high that is a tab stop; its text and look, in the order of these windows'
// designer records.
classlib::DesignerRecord LabelRecord(const std::string& name, int left, int top, int width, int tabIndex,
    const classlib::TextLook& look, const std::string& initialParent = "");

} // namespace hueberry
