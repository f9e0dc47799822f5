#include "classlib/app/Application.h"

#include "classlib/core/Services.h"
#include "classlib/files/FolderItem.h"
#include "classlib/menu/MenuHandlers.h"

namespace classlib {

namespace {

Ref<Application>& Registered()
{
    // Never destroyed: what the application object holds must not go among the exit handlers,
    // after Qt's own statics. RuntimeExit lets go of it in its time.
    static Ref<Application>& app = *new Ref<Application>;
    return app;
}

} // namespace

void Application::AddMenuHandler(const std::string& itemName, std::string_view signature,
    std::function<bool()> handler)
{
    AddMenuHandlerTo(menuHandlers_, itemName, signature, std::move(handler));
}

bool Application::RunMenuHandler(const std::string& itemName) { return RunMenuHandlerIn(menuHandlers_, itemName); }

Ref<FolderItem> Application::ExecutableFile() const
{
    return New<FolderItem>(Services().executablePath);
}

void RuntimeRegisterAppObject(Ref<Application> app) { Registered() = std::move(app); }

Ref<Application> TheApplication() { return Registered(); }

void BindPluginEntryPoint(std::string_view declaration)
{
    static constexpr std::string_view kProvided[] = {
        "StringtoPictureMBS(data as String, FileName as String, MimeType as String) as Picture",
    };
    for (auto d : kProvided)
        if (d == declaration)
            return;
    throw UsageError("no plug-in provides \"" + std::string(declaration) + "\"");
}

} // namespace classlib
