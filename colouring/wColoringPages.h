#pragma once
// The colouring window: the program's main and default window.

#include "classlib/classlib.h"

namespace hueberry {

class wColoringPages : public classlib::Window {
public:
    void Layout() override;
};

} // namespace hueberry

classlib::Ref<hueberry::wColoringPages> wColoringPages();
