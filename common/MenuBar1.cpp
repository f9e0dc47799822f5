/*
 * Builds the program's single menu bar and hands out its items. The constructor fills the bar
 * through Untitled0 and then Untitled1; each adds its items through AddItem, which appends to the
 * bar when menu is empty and otherwise under the named child, so a menu has to be added before its
 * items. MenuBar1() keeps one instance in a function-local static, made on first use, until
 * ReleaseMenuBar1 clears it. The free item accessors look items up by name on the application's
 * current menu bar rather than on that instance.
 */
#include "common/MenuBar1.h"


using namespace classlib;

namespace {

Ref<hueberry::MenuBar1>& ImplicitInstance()
{
    // A function-local static is built on first call, so it never depends on the order in which
    // globals of other files are set up.
    static Ref<hueberry::MenuBar1> instance;
    return instance;
}

} // namespace

namespace hueberry {

MenuBar1::MenuBar1()
{
    Untitled0();
    Untitled1();
}

template <class Item>
void MenuBar1::AddItem(const std::string& menu, const std::string& name, const std::string& text,
    const std::string& shortcut)
{
    // The class argument decides the item's kind, such as the quit, about or preferences item,
    // while every item gets the same setup below.
    Ref<MenuItem> item = New<Item>();
    item->SetName(name);
    item->SetAutoEnable(true);
    item->SetText(text);
    item->SetKeyboardShortcut(shortcut);
    if (menu.empty())
        Append(item);
    else
        Child(menu)->Append(item);
}

void MenuBar1::Untitled0()
{
    AddItem<MenuItem>("", "FileMenu", "&File", "");
    AddItem<MenuItem>("FileMenu", "FilePrint", "Print", "Cmd+P");
    AddItem<QuitMenuItem>("FileMenu", "FileQuit", "Quit", "Cmd+Q");
}

void MenuBar1::Untitled1()
{
    AddItem<MenuItem>("", "mHelp", "Help", "");
    AddItem<AppleMenuItem>("mHelp", "HelpAbout", "About Hueberry", "");
    AddItem<PrefsMenuItem>("mHelp", "EditPreferences", "Preferences...", "");
    AddItem<MenuItem>("mHelp", "mHelpWith", "Hueberry Help", "Cmd+H");
}

} // namespace hueberry

Ref<hueberry::MenuBar1> MenuBar1()
{
    auto& instance = ImplicitInstance();
    // After ReleaseMenuBar1 the next call builds a fresh bar.
    if (!instance)
        instance = New<hueberry::MenuBar1>();
    return instance;
}

void ReleaseMenuBar1() { ImplicitInstance() = nullptr; }

namespace {

template <class Item>
Ref<Item> AppMenuItem(const std::string& name)
{
    // The template keyword is needed because the result of Lookup depends on Item; the cast goes
    // through As to the requested item class.
    return TheApplication()->MenuBar()->Lookup(name).template As<Item>();
}

} // namespace

Ref<MenuItem> mHelpWith() { return AppMenuItem<MenuItem>("mHelpWith"); }
Ref<PrefsMenuItem> EditPreferences() { return AppMenuItem<PrefsMenuItem>("EditPreferences"); }
Ref<AppleMenuItem> HelpAbout() { return AppMenuItem<AppleMenuItem>("HelpAbout"); }
Ref<QuitMenuItem> FileQuit() { return AppMenuItem<QuitMenuItem>("FileQuit"); }
