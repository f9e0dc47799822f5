#pragma once
// The help window: seven topic labels on the left load the help texts into the read-only text
// area on the right; the link label under it opens the product web page. It opens on the
// welcome text, and it closes the printing hint when it comes to the front.

#include "classlib/classlib.h"
#include "common/MenuBar1.h"

namespace hueberry {

// The menu-item accessors (mHelp to FilePrint) come with MenuBar1Items.
class wHelp : public classlib::Window, public MenuBar1Items<wHelp> {
public:
    // Construction.
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void AddMenuHandlers(classlib::Ref<classlib::Window> target) override;

    // The link label.
    bool StaticText1_MouseDown(int x, int y);
    void StaticText1_MouseUp(int x, int y);
    void StaticText1_MouseEnter();
    void StaticText1_MouseExit();
    // The topic labels.
    void StaticText2_MouseEnter();
    void StaticText2_MouseExit();
    bool StaticText2_MouseDown(int x, int y);
    void StaticText2_MouseUp(int x, int y);
    void StaticText3_MouseEnter();
    void StaticText3_MouseExit();
    bool StaticText3_MouseDown(int x, int y);
    void StaticText3_MouseUp(int x, int y);
    void StaticText4_MouseEnter();
    void StaticText4_MouseExit();
    bool StaticText4_MouseDown(int x, int y);
    void StaticText4_MouseUp(int x, int y);
    void StaticText5_MouseEnter();
    void StaticText5_MouseExit();
    bool StaticText5_MouseDown(int x, int y);
    void StaticText5_MouseUp(int x, int y);
    void StaticText7_MouseEnter();
    bool StaticText7_MouseDown(int x, int y);
    void StaticText7_MouseUp(int x, int y);
    void StaticText7_MouseExit();
    void StaticText8_MouseEnter();
    void StaticText8_MouseExit();
    bool StaticText8_MouseDown(int x, int y);
    void StaticText8_MouseUp(int x, int y);
    void StaticText9_MouseEnter();
    void StaticText9_MouseExit();
    bool StaticText9_MouseDown(int x, int y);
    void StaticText9_MouseUp(int x, int y);

    // Window events and File > Print.
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_Activate() override;
    bool FilePrint_Action();

    // Controls, by name.
    classlib::Ref<classlib::EditField> EditField1() const { return Find<classlib::EditField>("EditField1"); }
    // StaticText1 is the link; 2 to 5 and 7 to 9 are the topics.
    classlib::Ref<classlib::StaticText> StaticText1() const { return LabelNumbered(1); }
    classlib::Ref<classlib::StaticText> StaticText2() const { return LabelNumbered(2); }
    classlib::Ref<classlib::StaticText> StaticText3() const { return LabelNumbered(3); }
    classlib::Ref<classlib::StaticText> StaticText4() const { return LabelNumbered(4); }
    classlib::Ref<classlib::StaticText> StaticText5() const { return LabelNumbered(5); }
    classlib::Ref<classlib::StaticText> StaticText7() const { return LabelNumbered(7); }
    classlib::Ref<classlib::StaticText> StaticText8() const { return LabelNumbered(8); }
    classlib::Ref<classlib::StaticText> StaticText9() const { return LabelNumbered(9); }
    classlib::Ref<classlib::Canvas> Canvas1() const { return Find<classlib::Canvas>("Canvas1"); }

private:
    classlib::Ref<classlib::StaticText> LabelNumbered(int n) const
    {
        return Find<classlib::StaticText>("StaticText" + std::to_string(n));
    }
    // What every label does on the pointer's arrival and departure.
    void PointAt(int label);
    void LeaveLabel(int label);
    // A topic's MouseUp: its text into the text area, drawn at once.
    void ShowTopic(const std::string& text);
};

} // namespace hueberry

// The window's single instance, made when there is none.
classlib::Ref<hueberry::wHelp> wHelp();
