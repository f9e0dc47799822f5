#include "shell/App.h"

#include "colouring/wColoringPages.h"
#include "infowindows/AboutWindow.h"
#include "infowindows/HelpWindow.h"
#include "shell/MenuBar1.h"
#include "shell/PreferencesWindow.h"
#include "shell/ProductInfo.h"
#include "shell/ResourceItems.h"
#include "shell/mGlobals.h"

using namespace classlib;

namespace hueberry {

void App::Event_Open()
{
    mGlobals::sTheFont = "Geneva";
    mGlobals::iTheFontSize = 12;

    std::int32_t version = 0;
    if (Services().systemInfo->Gestalt("sysv", version) && version < 0x1040) {
        MsgBox(std::string("This program requires Mac OS X 10.4 or higher.  Find versions of this program for "
                           "other or older systems at ") +
            kProductWebPage);
        Quit(0);
    }

    mGlobals::bCurrColorWinOpen = false;
    mGlobals::bDarkerWinOpen = false;
    mGlobals::bLighterCWinOpen = false;
    mGlobals::bSoundOn = true;
    mGlobals::bPrintOK = false;
    mGlobals::bPlay = false;

    mGlobals::mRandomInstrument();

    mGlobals::mLoadStartProgSound();
    mGlobals::mLoadPageForwardSound();
    mGlobals::mLoadRandomSound();
    mGlobals::mLoadPageBackSound();
}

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

Ref<hueberry::App> App() { return TheApplication().As<hueberry::App>(); }

void RuntimeInitExternalClasses() {}

void InitPluginEntrypoints()
{
    BindPluginEntryPoint("StringtoPictureMBS(data as String, FileName as String, MimeType as String) as Picture");
}

void InitFileTypes() {}

void NewAppInstance()
{
    auto app = New<hueberry::App>();
    app->SetMenuBar(::MenuBar1());
    RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers()
{
    ::App()->AddMenuHandler("mHelpWith", "(  ) as Boolean", [] { return ::App()->mHelpWith_Action(); });
    ::App()->AddMenuHandler("HelpAbout", "(  ) as Boolean", [] { return ::App()->HelpAbout_Action(); });
    ::App()->AddMenuHandler("EditPreferences", "(  ) as Boolean", [] { return ::App()->EditPreferences_Action(); });
}

void MakeDefaultView() { (void)::wColoringPages(); }

void Startup()
{
    RuntimeInitExternalClasses();
    InitPluginEntrypoints();
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

int Main()
{
    RunFrameworkInitialization(Startup);
    return RuntimeRun();
}

void Finalize()
{
    ReleaseResourceTexts();
    ReleaseMenuBar1();
    mGlobals::Release();
}
