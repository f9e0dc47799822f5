#pragma once
// A running colouring window in this process: the fixture bundle (the build's bundle with the
// tests' page volume), offline audio, a message recorder, the application's Open run, then the
// window opened. A test that changes the bundle's files asks for a private copy of its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "FixturePages.h"
#include "TestBundle.h"
#include "classlib/classlib.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/testing/TestServices.h"
#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "common/mGlobals.h"

class ColouringFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks as a person does: press and release on the widget of a control, at its own coordinates.
    void Click(const classlib::Ref<classlib::RectControl>& control, int x, int y);
    // Press on the canvas at one point, release at another (possibly outside it).
    void PressAndRelease(int pressX, int pressY, int releaseX, int releaseY);
    // What the canvas shows on screen at a point.
    QRgb Shown(int x, int y);
    QImage ShownCanvas();
    // Runs the tone timer's ticks as the event loop would.
    void TickToneTimer(int ticks);
    // Opens the colouring window (done in SetUp unless openInSetUp is cleared).
    void OpenWindow();

    // A private copy of the fixture bundle, made on first use and in use from then on: for a test
    // that changes the bundle's files. The other tests share the fixture bundle and copy nothing.
    TestBundle& OwnBundle();

    classlib::ScopedServices scoped;
    std::shared_ptr<classlib::RecordingMessageBox> messages = std::make_shared<classlib::RecordingMessageBox>();
    std::unique_ptr<classlib::audio::OfflineAudio> audio;
    classlib::Ref<hueberry::wColoringPages> w;
    bool openInSetUp = true;

private:
    std::optional<TestBundle> ownBundle_;
};
