#pragma once
// Menu model: a tree of items reached by name. One model may be shown by several windows;
// each window's Qt menu bar reflects it (captions, shortcuts, enabled state).

#include <functional>
#include <string>
#include <vector>

#include <QPointer>

#include "classlib/core/Ref.h"

class QAction;
class QMenuBar;
class QObject;
class QWidget;

namespace classlib {

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem() = default;
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual const char* ClassName() const { return "MenuItem"; }

    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    // "Cmd+P" style; Cmd is the platform's command modifier (Ctrl here). Empty for none.
    const std::string& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(const std::string& s);
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool b) { autoEnable_ = b; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool b);

    void Append(Ref<MenuItem> item);
    int Count() const { return int(children_.size()); }
    Ref<MenuItem> Item(int i) const;
    // A direct child by name, or nil.
    Ref<MenuItem> Child(const std::string& name) const;
    // This item or any item below it, by name, or nil.
    Ref<MenuItem> Lookup(const std::string& name);

    // Every item of the tree below this one, depth first.
    void ForEach(const std::function<void(MenuItem&)>& f);

    // Builds a Qt menu bar showing this tree. Choosing an item calls chosen with its name;
    // opening a menu calls aboutToShow first, so enabled states can be brought up to date.
    QMenuBar* BuildQtMenuBar(QWidget* parent, const std::function<void(const std::string&)>& chosen,
        const std::function<void()>& aboutToShow);
    // Gives a window that shows no menu bar the keyboard shortcuts of this tree: typing one while
    // the window is active calls chosen with the item's name, as long as the item is enabled.
    void AddShortcuts(QWidget* window, const std::function<void(const std::string&)>& chosen);

    // The Qt actions that show this item now: one for each live menu bar or window that shows it.
    int ViewCount() const { return int(views_.size()); }

private:
    void Refresh();
    // Shows this item in the action too, for as long as the action lives.
    void AddView(QAction* action);
    // A Qt action that shows this item (caption, shortcut, enabled state) and chooses it.
    QAction* NewAction(QObject* parent, const std::function<void(const std::string&)>& chosen);
    std::string name_, text_, shortcut_;
    bool autoEnable_ = true;
    bool enabled_ = true;
    std::vector<Ref<MenuItem>> children_;
    std::vector<QPointer<QAction>> views_;
};

class MenuBar : public MenuItem {
public:
    const char* ClassName() const override { return "MenuBar"; }
};

// Ends the program when chosen and no handler takes it.
class QuitMenuItem : public MenuItem {
public:
    const char* ClassName() const override { return "QuitMenuItem"; }
};

class AppleMenuItem : public MenuItem {
public:
    const char* ClassName() const override { return "AppleMenuItem"; }
};

class PrefsMenuItem : public MenuItem {
public:
    const char* ClassName() const override { return "PrefsMenuItem"; }
};

// "Cmd+P" -> "Ctrl+P"; other modifiers as Qt spells them.
std::string PlatformShortcut(const std::string& shortcut);

} // namespace classlib
