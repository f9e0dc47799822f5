#pragma once
// The platform services that need a screen: Qt's message box and the desktop's browser.

namespace classlib {

// Puts them into Services() where none is set yet (a test's own stay). RuntimeInit does it.
void InstallPlatformServices();

} // namespace classlib
