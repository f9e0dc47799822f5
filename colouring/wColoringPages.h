#pragma once
// The colouring window: the program's main and default window. The page canvas in a black
// frame, the palette of 20 numbered swatches with the current-colour circle and its "D" and "L"
// labels, the page label and buttons, the "Numbers" box, and the tone player's note player and
// timer.

#include <cstdint>
#include <string>

#include "classlib/classlib.h"
#include "common/MenuBar1.h"
#include "common/mGlobals.h"

namespace hueberry {

// The menu-item accessors (mHelp to FilePrint) come with MenuBar1Items.
class wColoringPages : public classlib::Window, public MenuBar1Items<wColoringPages> {
public:
    // The swatch numbers: a control array of labels, told apart by Index.
    class stColorIndexNum : public classlib::StaticText {
    public:
        void Constructor(std::int32_t index);
    };
    // The tone timer, a member of the window reachable by name.
    class Timer2 : public classlib::Timer {
    public:
        void SetWindow(classlib::Window* w) { ownerWindow_ = w; }
        classlib::Window* Window() const { return ownerWindow_; }

    private:
        classlib::Window* ownerWindow_ = nullptr;
    };

    // Properties.
    classlib::Color cClickedColor;
    classlib::Color cSelectedColor;
    std::string sFileName;
    std::int32_t iPageNumber = 0;
    std::int32_t imyYPos = 0;
    std::string sFileName2;
    classlib::Ref<classlib::Picture> q;
    classlib::Ref<classlib::Picture> q2;

    // Construction.
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void CreateControls1();
    void AddMenuHandlers(classlib::Ref<classlib::Window> target) override;

    // Canvas.
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_Paint(classlib::Graphics& g);
    void chOverlay_Action();
    void mRedraw(classlib::Graphics* g);

    // Page navigation.
    void bbPrevious_Action();
    void bbNext_Action();
    void BevelButton1_Action();
    bool stCaption_MouseDown(int x, int y);
    void stCaption_MouseUp(int x, int y);
    void mSetCaption();
    void ShowTurnedPage();

    // Palette and colour keys.
    bool Rectangle_MouseDown(int n, int x, int y);
    void Rectangle_MouseUp(int n, int x, int y);
    bool ovlCurrentColor_MouseDown(int x, int y);
    void ovlCurrentColor_MouseUp(int x, int y);
    bool StaticText1_MouseDown(int x, int y);
    void StaticText1_MouseEnter();
    void StaticText1_MouseExit();
    void StaticText1_MouseUp(int x, int y);
    bool StaticText2_MouseDown(int x, int y);
    void StaticText2_MouseEnter();
    void StaticText2_MouseExit();
    void StaticText2_MouseUp(int x, int y);
    bool Event_KeyDown(const std::string& key) override;

    // Tone timer.
    void Timer2_Action();

    // Life cycle and printing.
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_Activate() override;
    bool FilePrint_Action();

    // Page loader.
    void mMacLoadPicture();
    classlib::Ref<classlib::Picture> mMacGetUnnumbered(const std::string& name);
    classlib::Ref<classlib::Picture> mMacGetNumbered(const std::string& name);

    // Controls, by name.
    classlib::Ref<classlib::Canvas> Canvas1() const { return Find<classlib::Canvas>("Canvas1"); }
    classlib::Ref<classlib::BevelButton> bbPrevious() const { return Find<classlib::BevelButton>("bbPrevious"); }
    classlib::Ref<classlib::BevelButton> bbNext() const { return Find<classlib::BevelButton>("bbNext"); }
    classlib::Ref<classlib::BevelButton> BevelButton1() const { return Find<classlib::BevelButton>("BevelButton1"); }
    classlib::Ref<classlib::StaticText> stPage() const { return Find<classlib::StaticText>("stPage"); }
    classlib::Ref<classlib::StaticText> stCaption() const { return Find<classlib::StaticText>("stCaption"); }
    classlib::Ref<classlib::Rectangle> Swatch(int n) const
    {
        return Find<classlib::Rectangle>("Rectangle" + std::to_string(n));
    }
    classlib::Ref<classlib::StaticText> SwatchNumber(int n) const
    {
        return Find<classlib::StaticText>("stColorIndexNum", n);
    }
    classlib::Ref<classlib::Oval> ovlCurrentColor() const { return Find<classlib::Oval>("ovlCurrentColor"); }
    classlib::Ref<classlib::StaticText> StaticText1() const { return Find<classlib::StaticText>("StaticText1"); }
    classlib::Ref<classlib::StaticText> StaticText2() const { return Find<classlib::StaticText>("StaticText2"); }
    classlib::Ref<classlib::NotePlayer> NotePlayer1() const { return Find<classlib::NotePlayer>("NotePlayer1"); }
    classlib::Ref<classlib::Timer> ToneTimer() const { return Find<classlib::Timer>("Timer2"); }
    classlib::Ref<classlib::CheckBox> chOverlay() const { return Find<classlib::CheckBox>("chOverlay"); }
};

} // namespace hueberry

// The window's single instance, made when there is none.
classlib::Ref<hueberry::wColoringPages> wColoringPages();
// Its note player and tone timer, reached through the accessor: what the tone routines drive
// (start-up hands this to mGlobals::toneOutput).
mGlobals::ToneOutput ToneOutputOfColouringWindow();
