// The Help menu, handled by the application object whatever window is in front: each item shows
// its window.

#include "infowindows/wAbout.h"
#include "infowindows/wHelp.h"
#include "shell/App.h"
#include "common/MenuBar1.h"
#include "shell/wPreferences.h"

using namespace classlib;

namespace hueberry {

void App::Event_EnableMenuItems()
{
    ::mHelpWith()->SetEnabled(true);
    ::HelpAbout()->SetEnabled(true);
    ::EditPreferences()->SetEnabled(true);
}

bool App::mHelpWith_Action()
{
    ::wHelp()->Show();
    return false;
}

bool App::HelpAbout_Action()
{
    ::wAbout()->Show();
    return false;
}

bool App::EditPreferences_Action()
{
    ::wPreferences()->Show();
    return false;
}

} // namespace hueberry

void ApplicationAddMenuHandlers()
{
    ::App()->AddMenuHandler("mHelpWith", "(  ) as Boolean", [] { return ::App()->mHelpWith_Action(); });
    ::App()->AddMenuHandler("HelpAbout", "(  ) as Boolean", [] { return ::App()->HelpAbout_Action(); });
    ::App()->AddMenuHandler("EditPreferences", "(  ) as Boolean", [] { return ::App()->EditPreferences_Action(); });
}
