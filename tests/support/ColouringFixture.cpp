#include "ColouringFixture.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/testing/TestServices.h"

#include <QTest>

using namespace classlib;

void ColouringFixture::SetUp()
{
    UseFixtureBundleInProcess();
    Services().messageBox = messages;
    Services().systemInfo = std::make_shared<FixedSystemInfo>(false);
    audio = std::make_unique<audio::OfflineAudio>();
    // Waiting loops move the offline clock on, as real time would.
    Services().yieldHook = [this] { audio->Advance(audio::OfflineAudio::SampleRate() / 100); };
    mGlobals::iTone = 0;
    // The tone routines and the application object as start-up makes them: the object with its
    // menu bar and its Help handlers.
    InitToneRoutines();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    ::App()->Event_Open();
    if (openInSetUp)
        OpenWindow();
}

void ColouringFixture::OpenWindow() { w = ::wColoringPages(); }

TestBundle& ColouringFixture::OwnBundle()
{
    if (!ownBundle_) {
        ownBundle_.emplace(FixtureBundlePath());
        ownBundle_->UseInProcess();
    }
    return *ownBundle_;
}

void ColouringFixture::TearDown()
{
    EXPECT_FALSE(QuitRequested()) << "the program quit: " << (messages->shown.empty() ? "" : messages->shown.back());
    CloseAllWindows();
    w = nullptr;
    RuntimeRegisterAppObject(nullptr);
    mGlobals::Release();
    mGlobals::bPrintWinOpen = mGlobals::bCurrColorWinOpen = mGlobals::bDarkerWinOpen = mGlobals::bLighterCWinOpen =
        false;
    mGlobals::bPlay = false;
    Services().yieldHook = nullptr;
    audio.reset();
    ResetQuitForTesting();
    ownBundle_.reset();
}

void ColouringFixture::Click(const Ref<RectControl>& control, int x, int y)
{
    QTest::mousePress(control->Widget(), Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseRelease(control->Widget(), Qt::LeftButton, {}, QPoint(x, y));
}

void ColouringFixture::PressAndRelease(int pressX, int pressY, int releaseX, int releaseY)
{
    QWidget* canvas = w->Canvas1()->Widget();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(pressX, pressY));
    // The release goes to the widget that took the press, at coordinates relative to it.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(releaseX, releaseY));
}

QImage ColouringFixture::ShownCanvas() { return w->Canvas1()->Widget()->grab().toImage(); }

QRgb ColouringFixture::Shown(int x, int y) { return ShownCanvas().pixel(x, y) & 0xFFFFFF; }

void ColouringFixture::TickToneTimer(int ticks)
{
    for (int i = 0; i < ticks && w->ToneTimer()->Mode() != 0; ++i)
        w->ToneTimer()->Tick();
}
