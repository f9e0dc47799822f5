#pragma once
// Windows: built by Constructor (Layout, CreateControls, AddMenuHandlers, then Open), holding
// their controls by name, with a menu bar inside the window at its top and the designed content
// area below it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "classlib/core/Color.h"
#include "classlib/core/Ref.h"
#include "classlib/designer/DesignerRecord.h"
#include "classlib/menu/MenuHandlers.h"
#include "classlib/menu/MenuItem.h"
#include "classlib/ui/Control.h"

class QMenuBar;
class QWidget;

namespace classlib {

class WindowWidget;

class Window : public std::enable_shared_from_this<Window> {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Builds the window and opens it; registers it first as the single instance of its class,
    // so that the accessor returns it while it is being built.
    void Constructor();

    // Construction events, then the window events.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers(Ref<Window> /*target*/) {}
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual bool Event_KeyDown(const std::string& /*key*/) { return false; }
    virtual void Event_EnableMenuItems() {}

    // The window's designer record (see DesignerRecord.h).
    void SetProperties(std::string_view record);

    Ref<classlib::MenuBar> MenuBar() const { return menuBar_; }
    void SetMenuBar(Ref<classlib::MenuBar> bar);
    // The menu bar whose items and shortcuts act while this window is in front: its own, else
    // the application's (whose shortcuts the window takes without showing the bar).
    Ref<classlib::MenuBar> MenuBarInForce() const;

    std::string Title() const;
    void SetTitle(const std::string& title);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Show();
    // Ends the instance: the window goes away and its accessor makes a new one next time.
    void Close();
    bool IsClosed() const { return closed_; }
    bool IsOpen() const { return opened_; }

    // Controls. NewControl makes one owned by this window (Window.__New); AddControl registers it
    // under its name. Lookups give nil when there is no such control.
    template <class C>
    Ref<C> NewControl() { return New<C>(); }
    void AddControl(const Ref<Control>& control, const std::string& name);
    Ref<Control> ControlNamed(const std::string& name) const;
    Ref<Control> ControlNamed(const std::string& name, int index) const;
    template <class C>
    Ref<C> Find(const std::string& name) const { return ControlNamed(name).template As<C>(); }
    template <class C>
    Ref<C> Find(const std::string& name, int index) const { return ControlNamed(name, index).template As<C>(); }
    const std::vector<Ref<Control>>& Controls() const { return controls_; }

    // Menu handlers of this window, by item name; the signature text must be "(  ) as Boolean".
    void AddMenuHandler(const std::string& itemName, std::string_view signature, std::function<bool()> handler);
    bool HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) > 0; }
    // What choosing the item does while this window is in front: the menu-enabling pass, then,
    // when the item is enabled, its handler, else the application's, else Quit for a quit item.
    void ChooseMenuItem(const std::string& itemName);
    // The menu-enabling pass: every item enabled by its handler, then EnableMenuItems events.
    void UpdateMenus();
    // Raises Activate as when the window comes to the front.
    void RaiseActivate();
    // A key typed in the window; true when handled.
    bool RaiseKeyDown(const std::string& key);

    QWidget* TopWidget() const;
    QWidget* ContentWidget() const { return content_; }
    QMenuBar* QtMenuBar() const { return qtMenuBar_; }

private:
    friend class WindowWidget;
    void ApplyProperty(const DesignerProperty& p);
    void ApplyFrame();
    void RunOpen();

    WindowWidget* frame_ = nullptr;
    QWidget* content_ = nullptr;
    QMenuBar* qtMenuBar_ = nullptr;
    Ref<classlib::MenuBar> menuBar_;
    std::vector<Ref<Control>> controls_;
    MenuHandlers menuHandlers_;

    int width_ = 300, height_ = 200;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    int placement_ = 0, frameType_ = 0;
    bool resizeable_ = false, closeButton_ = true, minimizeButton_ = true, maximizeButton_ = false;
    bool hasBackColor_ = false, visible_ = true, menuBarVisible_ = true;
    Color backColor_{255, 255, 255};
    bool opened_ = false, closed_ = false, shownOnce_ = false;
};

// Each window class has a single instance, known by the class itself (no name): code that
// reaches a window includes the window's header.
// The instance that Constructor registered for the class `windowClass`, or nil; for the two below.
Ref<Window> ImplicitInstanceOf(const std::type_info& windowClass);
// The single instance of W, or nil (_GetImplicitWindow).
template <class W>
Ref<W> GetImplicitWindow()
{
    return ImplicitInstanceOf(typeid(W)).template As<W>();
}
// The accessor pattern: the single instance of W, made and built (Window.Constructor) when there
// is none.
template <class W>
Ref<W> ImplicitWindow()
{
    if (auto existing = GetImplicitWindow<W>())
        return existing;
    auto w = New<W>();
    w->Constructor();
    return w;
}
// Every window that is not closed, oldest first.
std::vector<Ref<Window>> OpenWindows();
void CloseAllWindows();

} // namespace classlib
