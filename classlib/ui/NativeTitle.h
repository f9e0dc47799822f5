#pragma once
// Empty titles, on X11. Qt puts the application's name in the title of a top-level window whose
// title is empty: without this, a hint's title bar would read "hueberry" where it should read
// nothing. This clears the window's name properties again, so that an empty title shows as an
// empty title bar.

class QWidget;

namespace classlib {

// For a top-level widget, before it shows (its native window is made here) and after its title is
// set; does nothing where the title is not empty.
void KeepEmptyTitleEmpty(QWidget* window);

} // namespace classlib
