/*
 * Sets up and tears down the help-window tests, and gives them helpers that rewrite files in this
 * test's bundle and deliver pointer events to controls. SetUp clears the resource items before the
 * colouring fixture starts, then binds the menu bar and the Help handlers and hands the recording
 * browser to the services. TearDown clears the items again once the base fixture has ended.
 */
#include "HelpWindowsFixture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>

#include "common/MenuBar1.h"
#include "common/ResourceItems.h"

using namespace classlib;

void HelpWindowsFixture::SetUp()
{
    // Runs before the base setup, so nothing the colouring fixture loads can come from an earlier
    // test's items.
    ResetResourceItemsForTesting();
    ColouringFixture::SetUp();
    // As start-up does: the application object shows the menu bar and handles the Help items.
    ::App()->SetMenuBar(::MenuBar1());
    ::ApplicationAddMenuHandlers();
    // From here on, every page the program opens is recorded in browser->opened, where the tests
    // read it.
    Services().browser = browser;
}

void HelpWindowsFixture::TearDown()
{
    ColouringFixture::TearDown();
    ResetResourceItemsForTesting();
}

void HelpWindowsFixture::WriteHelpText(int n, const std::string& text)
{
    OwnBundle().Write("Contents/Resources/ReadMeFirstMac" + std::to_string(n) + ".txt", text);
}

void HelpWindowsFixture::WriteKnownTexts()
{
    for (int n : kHelpTextNumbers)
        WriteHelpText(n, "text " + std::to_string(n));
}

void HelpWindowsFixture::RemoveResource(const std::string& file) { OwnBundle().Remove("Contents/Resources/" + file); }

void HelpWindowsFixture::WritePicture(const std::string& file, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    OwnBundle().Write("Contents/Resources/" + file, fixture::Bmp(image));
}

void HelpWindowsFixture::Enter(const Ref<RectControl>& control)
{
    // Local, window and screen positions are all (1, 1), a point inside any control.
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(control->Widget(), &e);
}

void HelpWindowsFixture::Leave(const Ref<RectControl>& control)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(control->Widget(), &e);
}
