#pragma once
// The about window: the logo with the version line over its lower edge, the credit lines, the
// bear, a blue band down the left side and the link to the product web page.

#include "classlib/classlib.h"

namespace hueberry {

class wAbout : public classlib::Window {
public:
    // Construction.
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    // The link label.
    void StaticText4_MouseEnter();
    void StaticText4_MouseExit();
    bool StaticText4_MouseDown(int x, int y);
    void StaticText4_MouseUp(int x, int y);

    void Event_Open() override;

    // Controls, by name.
    classlib::Ref<classlib::Canvas> Canvas1() const { return Find<classlib::Canvas>("Canvas1"); }
    classlib::Ref<classlib::StaticText> StaticText2() const { return Find<classlib::StaticText>("StaticText2"); }
    classlib::Ref<classlib::Canvas> Canvas2() const { return Find<classlib::Canvas>("Canvas2"); }
    classlib::Ref<classlib::Rectangle> Rectangle1() const { return Find<classlib::Rectangle>("Rectangle1"); }
    classlib::Ref<classlib::StaticText> StaticText3() const { return Find<classlib::StaticText>("StaticText3"); }
    classlib::Ref<classlib::StaticText> StaticText4() const { return Find<classlib::StaticText>("StaticText4"); }
    classlib::Ref<classlib::StaticText> StaticText1() const { return Find<classlib::StaticText>("StaticText1"); }
    classlib::Ref<classlib::StaticText> StaticText5() const { return Find<classlib::StaticText>("StaticText5"); }
    classlib::Ref<classlib::StaticText> StaticText6() const { return Find<classlib::StaticText>("StaticText6"); }
};

} // namespace hueberry

// The window's single instance, made when there is none.
classlib::Ref<hueberry::wAbout> wAbout();
