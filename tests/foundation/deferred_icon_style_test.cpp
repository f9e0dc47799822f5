// The application's style reads a standard icon's image only when the icon is drawn: a menu bar
// (which asks for its overflow arrow when it is made) then loads no image-format plug-in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>

#include "classlib/ui/DeferredIconStyle.h"

namespace {

int ImagePluginsLoaded()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count("/imageformats/"));
}

TEST(DeferredIconStyle, IconsLookAsTheBaseStyleDrawsThem)
{
    classlib::DeferredIconStyle style;
    for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowLeft, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(int(which));
        const QIcon deferred = style.standardIcon(which);
        const QIcon real = style.baseStyle()->standardIcon(which);
        ASSERT_EQ(deferred.isNull(), real.isNull());
        for (int size : {16, 32})
            EXPECT_EQ(deferred.pixmap(size).toImage(), real.pixmap(size).toImage()) << size;
    }
}

// Run in a process of its own (below), where nothing has read an image yet.
TEST(DeferredIconStyle, DISABLED_MenuBarAloneLoadsNoImagePlugin)
{
    ASSERT_EQ(ImagePluginsLoaded(), 0);
    QApplication::setStyle(new classlib::DeferredIconStyle);
    QWidget window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu("File");
    bar->addMenu("Help");
    window.resize(600, 400);
    (void)bar->sizeHint();
    EXPECT_EQ(ImagePluginsLoaded(), 0);
}

TEST(DeferredIconStyle, MenuBarLoadsNoImagePlugin)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DeferredIconStyle.DISABLED_MenuBarAloneLoadsNoImagePlugin"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

} // namespace
