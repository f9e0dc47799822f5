// Start-up, in the order the class library runs it, and the release of the long-lived objects at
// the end.

#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "common/MenuBar1.h"
#include "common/ResourceItems.h"
#include "common/mGlobals.h"

using namespace classlib;

void RuntimeInitExternalClasses() {}

void InitPluginEntrypoints()
{
    BindPluginEntryPoint("StringtoPictureMBS(data as String, FileName as String, MimeType as String) as Picture");
}

void InitFileTypes() {}

// The tone routines play on the colouring window's note player and timer; the window lies in a
// layer above theirs, so they are handed the way to reach them.
void InitToneRoutines() { mGlobals::toneOutput = ToneOutputOfColouringWindow; }

void NewAppInstance()
{
    auto app = New<hueberry::App>();
    app->SetMenuBar(::MenuBar1());
    RuntimeRegisterAppObject(app);
}

void MakeDefaultView() { (void)::wColoringPages(); }

void Startup()
{
    RuntimeInitExternalClasses();
    InitPluginEntrypoints();
    InitFileTypes();
    InitToneRoutines();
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
