#pragma once
// The program's one menu bar: File (Print, Quit) and Help (About, Preferences..., Help).

#include "classlib/classlib.h"

namespace hueberry {

class MenuBar1 : public classlib::MenuBar {
public:
    MenuBar1(); // Constructor: Untitled0, then Untitled1
    void Untitled0(); // the File menu
    void Untitled1(); // the Help menu

private:
    template <class Item>
    void AddItem(const std::string& menu, const std::string& name, const std::string& text,
        const std::string& shortcut);
};

} // namespace hueberry

// The shared instance, made on first use.
classlib::Ref<hueberry::MenuBar1> MenuBar1();
// Release of the shared instance at the program's end.
void ReleaseMenuBar1();

// The application's menu items, by name.
classlib::Ref<classlib::MenuItem> mHelpWith();
classlib::Ref<classlib::PrefsMenuItem> EditPreferences();
classlib::Ref<classlib::AppleMenuItem> HelpAbout();
classlib::Ref<classlib::QuitMenuItem> FileQuit();

namespace hueberry {

// A window's menu item, by name, on the window's own menu bar (nil raises when it has none).
template <class Item>
classlib::Ref<Item> WindowMenuItem(const classlib::Window& window, const std::string& name)
{
    return window.MenuBar()->Lookup(name).template As<Item>();
}

// The menu-item accessors of a window W that shows MenuBar1: each item of the window's own menu
// bar, by name, as its class.
template <class W>
class MenuBar1Items {
public:
    classlib::Ref<classlib::MenuItem> mHelp() const { return Item<classlib::MenuItem>("mHelp"); }
    classlib::Ref<classlib::MenuItem> mHelpWith() const { return Item<classlib::MenuItem>("mHelpWith"); }
    classlib::Ref<classlib::PrefsMenuItem> EditPreferences() const
    {
        return Item<classlib::PrefsMenuItem>("EditPreferences");
    }
    classlib::Ref<classlib::AppleMenuItem> HelpAbout() const { return Item<classlib::AppleMenuItem>("HelpAbout"); }
    classlib::Ref<classlib::MenuItem> FileMenu() const { return Item<classlib::MenuItem>("FileMenu"); }
    classlib::Ref<classlib::QuitMenuItem> FileQuit() const { return Item<classlib::QuitMenuItem>("FileQuit"); }
    classlib::Ref<classlib::MenuItem> FilePrint() const { return Item<classlib::MenuItem>("FilePrint"); }

private:
    template <class I>
    classlib::Ref<I> Item(const std::string& name) const
    {
        return WindowMenuItem<I>(static_cast<const W&>(*this), name);
    }
};

} // namespace hueberry
