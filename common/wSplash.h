#pragma once
// The splash box: a plain white window with one empty canvas. The colouring window makes and
// closes it while it opens.

#include "classlib/classlib.h"

namespace hueberry {

class wSplash : public classlib::Window {
public:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
};

} // namespace hueberry

classlib::Ref<hueberry::wSplash> wSplash();
