#pragma once
// The application object and the program's start-up.

#include "classlib/classlib.h"

namespace hueberry {

class App : public classlib::Application {
public:
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool mHelpWith_Action();
    bool HelpAbout_Action();
    bool EditPreferences_Action();
};

} // namespace hueberry

// The application object.
classlib::Ref<hueberry::App> App();

// Start-up, in the order the class library runs it.
void Startup();
void RuntimeInitExternalClasses();
void InitPluginEntrypoints();
void InitFileTypes();
void InitToneRoutines();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();
// Runs start-up inside the class library's initialisation, then the event loop; the exit code.
int Main();
// Releases the long-lived objects at the program's end.
void Finalize();
