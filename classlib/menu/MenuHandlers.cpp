/*
 * Keeps handlers keyed by menu item name: adding one checks its signature text and overwrites any
 * earlier one, and running one reports only whether a handler was found.
 */
#include "classlib/menu/MenuHandlers.h"

#include "classlib/core/Exceptions.h"

namespace classlib {

void AddMenuHandlerTo(MenuHandlers& handlers, const std::string& itemName, std::string_view signature,
    std::function<bool()> handler)
{
    if (signature != "(  ) as Boolean")
        throw UsageError("menu handler for '" + itemName + "' has the signature \"(  ) as Boolean\", not \"" +
            std::string(signature) + "\"");
    handlers[itemName] = std::move(handler);
}

bool RunMenuHandlerIn(const MenuHandlers& handlers, const std::string& itemName)
{
    auto it = handlers.find(itemName);
    if (it == handlers.end())
        return false;
    // The handler's Boolean result is not used.
    it->second();
    return true;
}

} // namespace classlib
