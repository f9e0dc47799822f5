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

// A window's menu items, by name, on the window's own menu bar.
namespace hueberry {
template <class Item>
classlib::Ref<Item> WindowMenuItem(const classlib::Window& window, const std::string& name)
{
    return window.MenuBar()->Lookup(name).template As<Item>();
}
} // namespace hueberry
