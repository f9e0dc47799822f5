#pragma once
// The four hint windows: the bear, one message and "OK". Each speaks its message when it opens
// (while sound is on) and keeps an open flag, so the window it explains can close it again.

#include <string>

#include "classlib/classlib.h"

namespace hueberry {

struct HintDesign {
    const char* message;
    const char* spoken; // nullptr: the message itself
    int textAlign;
    int textTop;
    int textHeight;
    bool buttonBeforeText;
    bool hasMenuBar;
    bool* openFlag;
};

class HintWindow : public classlib::Window {
public:
    explicit HintWindow(const HintDesign& design) : design_(design) {}

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void PushButton1_Action();
    void Event_Open() override;
    void Event_EnableMenuItems() override;

    classlib::Ref<classlib::Canvas> Canvas1() const { return Find<classlib::Canvas>("Canvas1"); }
    classlib::Ref<classlib::StaticText> StaticText1() const { return Find<classlib::StaticText>("StaticText1"); }
    classlib::Ref<classlib::PushButton> PushButton1() const { return Find<classlib::PushButton>("PushButton1"); }
    classlib::Ref<classlib::QuitMenuItem> FileQuit() const;

    const HintDesign& Design() const { return design_; }

private:
    const HintDesign& design_;
};

class wCurrentColorMsg : public HintWindow {
public:
    wCurrentColorMsg();
};
class wDarkerMsg : public HintWindow {
public:
    wDarkerMsg();
};
class wLighterMsg : public HintWindow {
public:
    wLighterMsg();
};
class wPrintMsg : public HintWindow {
public:
    wPrintMsg();
};

} // namespace hueberry

classlib::Ref<hueberry::wCurrentColorMsg> wCurrentColorMsg();
classlib::Ref<hueberry::wDarkerMsg> wDarkerMsg();
classlib::Ref<hueberry::wLighterMsg> wLighterMsg();
classlib::Ref<hueberry::wPrintMsg> wPrintMsg();

// Closes a hint window whose open flag is set, through its accessor, then clears the flag; a hint
// whose flag is clear is left alone.
template <class Hint>
void CloseHintIfOpen(bool& openFlag, classlib::Ref<Hint> (*accessor)())
{
    if (openFlag) {
        accessor()->Close();
        openFlag = false;
    }
}
