#pragma once
// The application object: its menu bar, its menu handlers and its Open event.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "classlib/core/Ref.h"
#include "classlib/menu/MenuHandlers.h"
#include "classlib/menu/MenuItem.h"

namespace classlib {

class FolderItem;

class Application : public std::enable_shared_from_this<Application> {
public:
    virtual ~Application() = default;

    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    Ref<classlib::MenuBar> MenuBar() const { return menuBar_; }
    void SetMenuBar(Ref<classlib::MenuBar> bar) { menuBar_ = std::move(bar); }

    // Binds a menu item, by name, to a handler of the application object. The signature text
    // must be "(  ) as Boolean".
    void AddMenuHandler(const std::string& itemName, std::string_view signature, std::function<bool()> handler);
    bool HasMenuHandler(const std::string& itemName) const { return menuHandlers_.count(itemName) > 0; }
    // Runs the handler bound to the item; false when there is none.
    bool RunMenuHandler(const std::string& itemName);

    Ref<FolderItem> ExecutableFile() const;

private:
    Ref<classlib::MenuBar> menuBar_;
    MenuHandlers menuHandlers_;
};

void RuntimeRegisterAppObject(Ref<Application> app);
Ref<Application> TheApplication();

// Binds a plug-in function by its declaration; refuses a declaration the library does not provide.
void BindPluginEntryPoint(std::string_view declaration);

} // namespace classlib
