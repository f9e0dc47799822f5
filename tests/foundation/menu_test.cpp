/*
 * Checks MenuBar1, the shared menu bar, against the expected tree, and checks how a MenuBar model
 * reaches Qt. Each window given the bar builds its own QMenuBar, whose actions follow the model's
 * items, with Cmd shortcuts shown as Ctrl. Items count the views built from them, and a view must
 * release its items once its window is deleted or its bar is replaced.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "classlib/classlib.h"
#include "common/MenuBar1.h"

using namespace classlib;

namespace {

// One expected item. menu names its parent menu and is empty for an entry on the bar itself; cls
// is the class name the item must report.
struct Row {
    const char* menu;
    const char* name;
    const char* cls;
    const char* text;
    const char* shortcut;
};

// Rows under each menu are in that menu's order, since the check walks them with a running index
// per menu.
const Row kTree[] = {
    {"", "FileMenu", "MenuItem", "&File", ""},
    {"FileMenu", "FilePrint", "MenuItem", "Print", "Cmd+P"},
    {"FileMenu", "FileQuit", "QuitMenuItem", "Quit", "Cmd+Q"},
    {"", "mHelp", "MenuItem", "Help", ""},
    {"mHelp", "HelpAbout", "AppleMenuItem", "About Hueberry", ""},
    {"mHelp", "EditPreferences", "PrefsMenuItem", "Preferences...", ""},
    {"mHelp", "mHelpWith", "MenuItem", "Hueberry Help", "Cmd+H"},
};

} // namespace

TEST(MenuBar1, HoldsExactlyTheTreeInOrder)
{
    auto bar = ::MenuBar1();
    ASSERT_EQ(bar->Count(), 2);
    int fileIndex = 0, helpIndex = 0;
    for (const Row& row : kTree) {
        Ref<MenuItem> item;
        // Top-level rows map by name to bar positions 0 and 1. Children take the next index in
        // their menu, so a reordered or extra item breaks the match.
        if (std::string(row.menu).empty())
            item = bar->Item(std::string(row.name) == "FileMenu" ? 0 : 1);
        else if (std::string(row.menu) == "FileMenu")
            item = bar->Child("FileMenu")->Item(fileIndex++);
        else
            item = bar->Child("mHelp")->Item(helpIndex++);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item->Name(), row.name);
        EXPECT_STREQ(item->ClassName(), row.cls);
        EXPECT_EQ(item->Text(), row.text);
        EXPECT_EQ(item->KeyboardShortcut(), row.shortcut);
        EXPECT_TRUE(item->AutoEnable());
    }
    // The counts catch items that the row walk would not visit.
    EXPECT_EQ(bar->Child("FileMenu")->Count(), 2);
    EXPECT_EQ(bar->Child("mHelp")->Count(), 3);
}

TEST(MenuBar1, OneSharedInstanceAndLookupAtAnyDepth)
{
    auto a = ::MenuBar1();
    auto b = ::MenuBar1();
    // Every call returns the same object, so a change made through one reference is seen through
    // all others, including in later tests.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->Child("mHelpWith"), nullptr); // not on the bar itself...
    auto found = a->Lookup("mHelpWith");       // ...but found inside the Help menu
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Text(), "Hueberry Help");
    EXPECT_EQ(a->Lookup("FileMenu")->Text(), "&File");
    EXPECT_EQ(a->Lookup("NoSuchItem"), nullptr);
}

TEST(MenuBar1, ShowsInTheWindowWithCtrlShortcutsAndMnemonic)
{
    Window w;
    w.SetMenuBar(::MenuBar1());
    QMenuBar* bar = w.QtMenuBar();
    ASSERT_NE(bar, nullptr);
    // The bar must be drawn inside the window rather than handed to a platform menu bar.
    EXPECT_FALSE(bar->isNativeMenuBar());
    const auto menus = bar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File"); // Alt+F opens it
    EXPECT_EQ(menus[1]->text(), "Help");
    const auto fileItems = menus[0]->menu()->actions();
    ASSERT_EQ(fileItems.size(), 2);
    EXPECT_EQ(fileItems[0]->text(), "Print");
    // The model's Cmd+P becomes Ctrl+P in Qt, and an item with no shortcut gets an empty key
    // sequence.
    EXPECT_EQ(fileItems[0]->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(fileItems[1]->shortcut(), QKeySequence("Ctrl+Q"));
    const auto helpItems = menus[1]->menu()->actions();
    ASSERT_EQ(helpItems.size(), 3);
    EXPECT_EQ(helpItems[2]->text(), "Hueberry Help");
    EXPECT_EQ(helpItems[2]->shortcut(), QKeySequence("Ctrl+H"));
    EXPECT_TRUE(helpItems[0]->shortcut().isEmpty());
}

TEST(MenuModel, EnabledStateReachesEveryWindowShowingIt)
{
    Window a, b;
    a.SetMenuBar(::MenuBar1());
    b.SetMenuBar(::MenuBar1());
    auto print = ::MenuBar1()->Lookup("FilePrint");
    // Both windows hold views of the one shared bar, so a single SetEnabled must reach the actions
    // in both.
    print->SetEnabled(false);
    EXPECT_FALSE(a.QtMenuBar()->actions()[0]->menu()->actions()[0]->isEnabled());
    EXPECT_FALSE(b.QtMenuBar()->actions()[0]->menu()->actions()[0]->isEnabled());
    // Re-enabling leaves the shared item enabled for the tests that use it afterwards.
    print->SetEnabled(true);
    EXPECT_TRUE(b.QtMenuBar()->actions()[0]->menu()->actions()[0]->isEnabled());
}

TEST(MenuModel, ItemsLetGoOfTheBarsOfWindowsThatWent)
{
    // A private bar, so the view counts start from zero and no other test's windows add to them.
    auto bar = New<MenuBar>();
    auto file = New<MenuItem>();
    file->SetName("FileMenu");
    file->SetText("&File");
    auto print = New<MenuItem>();
    print->SetName("FilePrint");
    print->SetText("Print");
    print->SetKeyboardShortcut("Cmd+P");
    file->Append(print);
    bar->Append(file);
    // Windows are deleted later, on the event loop. Sending the posted DeferredDelete events runs
    // those deletions now, before the counts are read.
    const auto sendDeferredDeletes = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    auto kept = New<Window>();
    kept->SetMenuBar(bar);
    // Twenty-five windows come and go; any view they leave behind would show in the counts below.
    for (int i = 0; i < 25; ++i) {
        auto passing = New<Window>();
        passing->SetMenuBar(bar);
        passing->Show();
        passing->Close();
        passing = nullptr;
        sendDeferredDeletes();
    }
    // A bar replaced in a live window goes too.
    kept->SetMenuBar(bar);
    // Only kept's current view remains, although kept has been given the bar twice.
    EXPECT_EQ(file->ViewCount(), 1);
    EXPECT_EQ(print->ViewCount(), 1);

    print->SetEnabled(false); // the live bar still follows the model
    EXPECT_FALSE(kept->QtMenuBar()->actions()[0]->menu()->actions()[0]->isEnabled());

    // Once kept is dropped and its deletion runs, no view is left.
    kept = nullptr;
    sendDeferredDeletes();
    EXPECT_EQ(file->ViewCount(), 0);
    EXPECT_EQ(print->ViewCount(), 0);
}
