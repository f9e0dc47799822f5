#pragma once
// Menu handlers by item name, as the application object and each window keep them.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace classlib {

using MenuHandlers = std::map<std::string, std::function<bool()>>;

// Binds a menu item, by name, to a handler; the signature text must be "(  ) as Boolean",
// anything else is refused with UsageError. A later binding of the name replaces the earlier.
void AddMenuHandlerTo(MenuHandlers& handlers, const std::string& itemName, std::string_view signature,
    std::function<bool()> handler);
// Runs the handler bound to the item, if there is one; true when there was.
bool RunMenuHandlerIn(const MenuHandlers& handlers, const std::string& itemName);

} // namespace classlib
