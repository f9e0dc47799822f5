// Start-up, in the order the class library runs it, and the release of the long-lived objects at
// the end.

#include "shell/App.h"
#include "shell/common/MenuBar1.h"
#include "shell/common/ResourceItems.h"
#include "shell/common/mGlobals.h"

using namespace classlib;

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

// The colouring window, named by its class: it lies in a layer above this one.
void MakeDefaultView() { (void)ImplicitWindowNamed("wColoringPages.wColoringPages"); }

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
