/*
 * Hands an address to the browser service; without one, nothing happens.
 */
#include "classlib/app/ShowURL.h"

#include "classlib/core/Services.h"

namespace classlib {

void ShowURL(const std::string& url)
{
    if (auto& browser = Services().browser)
        browser->Open(url);
}

} // namespace classlib
