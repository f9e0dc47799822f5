#pragma once
// The help and about windows in this process: a running application object (its Open run, its
// Help menu handlers bound) on the fixture bundle (a private copy once a test changes its files), a recording browser, and resource items that
// start afresh in every test. The colouring window is opened only by the tests that need it.

#include <string>

#include <QColor>

#include "classlib/testing/TestServices.h"
#include "support/ColouringFixture.h"

class HelpWindowsFixture : public ColouringFixture {
protected:
    HelpWindowsFixture() { openInSetUp = false; }
    void SetUp() override;
    void TearDown() override;

    // Replaces every help text of the bundle with "text N", N the number in its file name.
    void WriteKnownTexts();
    void WriteHelpText(int n, const std::string& text);
    void RemoveResource(const std::string& file);
    // A one-colour BMP picture in the bundle's Resources folder.
    void WritePicture(const std::string& file, int width, int height, QColor colour);
    // Pointer arrival and departure as the platform delivers them to a widget.
    static void Enter(const classlib::Ref<classlib::RectControl>& control);
    static void Leave(const classlib::Ref<classlib::RectControl>& control);

    std::shared_ptr<classlib::RecordingBrowser> browser = std::make_shared<classlib::RecordingBrowser>();
};

// The help text numbers: 0 to 8 without 5.
inline constexpr int kHelpTextNumbers[] = {0, 1, 2, 3, 4, 6, 7, 8};
