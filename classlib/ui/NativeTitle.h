#pragma once
// Qt puts the application's name in the title bar of a top-level window whose title is empty.
// This clears it again on X11, so that an empty title shows as an empty title bar.

class QWidget;

namespace classlib {

// For a top-level widget, before it shows (its native window is made here) and after its title is
// set; does nothing where the title is not empty.
void KeepEmptyTitleEmpty(QWidget* window);

} // namespace classlib
