#pragma once
// The preferences window: two boxes that switch sound and printing for the current run.

#include "classlib/classlib.h"

namespace hueberry {

class wPreferences : public classlib::Window {
public:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void CheckBox1_Action();
    void CheckBox2_Action();
    void Event_Open() override;

    classlib::Ref<classlib::Rectangle> Rectangle1() const { return Find<classlib::Rectangle>("Rectangle1"); }
    classlib::Ref<classlib::CheckBox> CheckBox1() const { return Find<classlib::CheckBox>("CheckBox1"); }
    classlib::Ref<classlib::CheckBox> CheckBox2() const { return Find<classlib::CheckBox>("CheckBox2"); }
};

} // namespace hueberry

classlib::Ref<hueberry::wPreferences> wPreferences();
