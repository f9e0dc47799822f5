#include "classlib/core/Services.h"

#include <iostream>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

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
        if (NobodyCanSee() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            std::cerr << text << std::endl;
            return;
        }
        QMessageBox box;
        box.setIcon(QMessageBox::NoIcon);
        box.setText(QString::fromStdString(text));
        box.setStandardButtons(QMessageBox::Ok);
        KeepEmptyTitleEmpty(&box);
        box.exec();
    }
};

// Linux has no "sysv" selector: the version is not obtained.
class LinuxSystemInfo : public SystemInfoService {
public:
    bool Gestalt(const std::string&, std::int32_t&) override { return false; }
};

class DesktopBrowser : public BrowserService {
public:
    void Open(const std::string& url) override
    {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
};

} // namespace

ServiceSet& Services()
{
    static ServiceSet services{std::make_shared<QtMessageBox>(), std::make_shared<LinuxSystemInfo>(),
        std::make_shared<DesktopBrowser>(), {}};
    return services;
}

} // namespace classlib
