/*
 * Keeps a tree of named menu items and mirrors each item's caption, enabled state and shortcut
 * onto every Qt action that shows it. The setters store the value and then call Refresh, which
 * pushes it to every view. BuildQtMenuBar builds one bar from the top-level items and their direct
 * children, and AddShortcuts adds window actions for shortcut-bearing leaves. Both register each
 * action they make as a view. Views are held through QPointer and pruned when their action is
 * destroyed, so ViewCount counts live actions only.
 */
#include "classlib/menu/MenuItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace classlib {

std::string PlatformShortcut(const std::string& shortcut)
{
    std::string s = shortcut;
    // After each replacement the search starts again from the beginning; "Ctrl+" holds no spelling
    // of "Cmd+", so the loop ends. For example, "Cmd+Shift+P" becomes "Ctrl+Shift+P".
    for (const std::string cmd : {"Cmd+", "cmd+", "CMD+"}) {
        for (auto pos = s.find(cmd); pos != std::string::npos; pos = s.find(cmd))
            s.replace(pos, cmd.size(), "Ctrl+");
    }
    return s;
}

void MenuItem::SetText(const std::string& t)
{
    text_ = t;
    Refresh();
}

void MenuItem::SetKeyboardShortcut(const std::string& s)
{
    shortcut_ = s;
    Refresh();
}

void MenuItem::SetEnabled(bool b)
{
    enabled_ = b;
    Refresh();
}

void MenuItem::Refresh()
{
    for (auto& a : views_) {
        // A QPointer goes null once its action is destroyed, even before the destroyed handler has
        // erased it.
        if (!a)
            continue;
        a->setText(QString::fromStdString(text_));
        a->setEnabled(enabled_);
        // An item with children is a menu title, so only leaves get a shortcut.
        if (!children_.empty())
            continue;
        a->setShortcut(QKeySequence(QString::fromStdString(PlatformShortcut(shortcut_))));
    }
}

void MenuItem::Append(Ref<MenuItem> item) { children_.push_back(std::move(item)); }

Ref<MenuItem> MenuItem::Item(int i) const
{
    if (i < 0 || i >= Count())
        throw OutOfBoundsException("menu item " + std::to_string(i) + " of " + std::to_string(Count()));
    return children_[std::size_t(i)];
}

Ref<MenuItem> MenuItem::Child(const std::string& name) const
{
    for (const auto& c : children_)
        if (c->Name() == name)
            return c;
    return nullptr;
}

Ref<MenuItem> MenuItem::Lookup(const std::string& name)
{
    // The item must already be owned by a shared pointer, or shared_from_this throws.
    if (name_ == name)
        return Ref<MenuItem>(shared_from_this());
    // Depth first, the first match in child order wins, so a later duplicate name is never found.
    for (const auto& c : children_)
        if (auto found = c->Lookup(name))
            return found;
    return nullptr;
}

void MenuItem::ForEach(const std::function<void(MenuItem&)>& f)
{
    // Each child is visited before its own children, and this item itself is not visited.
    for (const auto& c : children_) {
        f(*c);
        c->ForEach(f);
    }
}

void MenuItem::AddView(QAction* action)
{
    const auto dropDead = [](std::vector<QPointer<QAction>>& views) {
        std::erase_if(views, [](const QPointer<QAction>& a) { return a.isNull(); });
    };
    // Pruning before each push keeps dead entries from piling up while actions come and go.
    dropDead(views_);
    views_.push_back(action);
    // A menu bar goes with its window: its actions leave the item then, not when the next bar comes.
    QObject::connect(action, &QObject::destroyed, [item = weak_from_this(), dropDead] {
        if (const auto self = item.lock())
            dropDead(self->views_);
    });
}

QAction* MenuItem::NewAction(QObject* parent, const std::function<void(const std::string&)>& chosen)
{
    auto* action = new QAction(parent);
    // NoRole stops Qt from moving the action into an application menu because of its text.
    action->setMenuRole(QAction::NoRole);
    action->setShortcutContext(Qt::WindowShortcut);
    AddView(action);
    // The name is copied now, so a later SetName does not change what chosen receives. Passing the
    // action as context ends the connection when the action dies.
    QObject::connect(action, &QAction::triggered, action, [chosen, name = name_] { chosen(name); });
    // Applies the current caption, shortcut and enabled state to the new action, along with the
    // existing views.
    Refresh();
    return action;
}

QMenuBar* MenuItem::BuildQtMenuBar(QWidget* parent, const std::function<void(const std::string&)>& chosen,
    const std::function<void()>& aboutToShow)
{
    // The bar sits inside the window, at its top. Said before the bar is made, or Qt asks the
    // session bus for a desktop-wide menu first, on a thread it never ends.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    auto* bar = new QMenuBar(parent);
    for (const auto& top : children_) {
        auto* menu = bar->addMenu(QString::fromStdString(top->Text()));
        // Registering the title action lets later SetText and SetEnabled calls on a top item
        // update the menu title.
        top->AddView(menu->menuAction());
        QObject::connect(menu, &QMenu::aboutToShow, menu, aboutToShow);
        // Only two levels are built: items below a top item's children get no action here.
        for (const auto& item : top->children_)
            menu->addAction(item->NewAction(menu, chosen));
        top->Refresh();
    }
    return bar;
}

void MenuItem::AddShortcuts(QWidget* window, const std::function<void(const std::string&)>& chosen)
{
    ForEach([&](MenuItem& item) {
        // Covers the whole subtree below this item, but only leaves with a non-empty shortcut.
        if (item.Count() == 0 && !item.KeyboardShortcut().empty())
            window->addAction(item.NewAction(window, chosen));
    });
}

} // namespace classlib
