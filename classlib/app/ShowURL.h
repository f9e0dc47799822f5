#pragma once
// Opening a web address in the user's browser.

#include <string>

namespace classlib {

// Hands the address to the browser service in force; reports nothing back.
void ShowURL(const std::string& url);

} // namespace classlib
