/*
 * Provides the Qt message box and the desktop browser as services and fills only the Services()
 * slots that are still empty. When no window can be shown, the message box writes its text to
 * standard error instead. That is the case on the offscreen or minimal platform, with an empty
 * platform name, or when the running application is not a QGuiApplication.
 */
#include "classlib/runtime/PlatformServices.h"

#include <iostream>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "classlib/core/Services.h"
#include "classlib/ui/NativeTitle.h"

namespace classlib {

namespace {

bool NobodyCanSee()
{
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal" || platform.isEmpty();
}

class QtMessageBox : public MessageBoxService {
public:
    void Show(const std::string& text) override
    {
        // qobject_cast yields null when there is no application object or it is only a
        // QCoreApplication, so the text goes to standard error there too.
        if (NobodyCanSee() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            std::cerr << text << std::endl;
            return;
        }
        QMessageBox box;
        box.setIcon(QMessageBox::NoIcon);
        box.setText(QString::fromStdString(text));
        box.setStandardButtons(QMessageBox::Ok);
        KeepEmptyTitleEmpty(&box);
        // exec blocks until OK is pressed, so Show returns only after the user has dismissed the
        // box.
        box.exec();
    }
};

class DesktopBrowser : public BrowserService {
public:
    void Open(const std::string& url) override
    {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
};

} // namespace

void InstallPlatformServices()
{
    auto& services = Services();
    if (!services.messageBox)
        services.messageBox = std::make_shared<QtMessageBox>();
    if (!services.browser)
        services.browser = std::make_shared<DesktopBrowser>();
}

} // namespace classlib
