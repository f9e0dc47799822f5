/*
 * Tests the program's start-up. It checks the application's Open under different reported system
 * versions and the start values it writes into mGlobals. It checks the order in which the class
 * library runs the application's Open and window Opens, and the menu bar and default window that
 * the real Startup builds. It also checks how RunGuarded turns an uncaught exception or a Quit
 * into a quit request. mGlobals, the quit flag and the registered app object live for the whole
 * process, so tests set them before use (ZeroGlobals) or clear them afterwards (CloseAllWindows,
 * ResetQuitForTesting, RuntimeRegisterAppObject(nullptr)).
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "classlib/classlib.h"
#include "classlib/testing/TestServices.h"
#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "common/MenuBar1.h"
#include "common/mGlobals.h"
#include "support/TestBundle.h"

using namespace classlib;

namespace {

// The whole text the message box must show when the version is refused; it is compared exactly, so
// any change to the program's wording must be made here too.
const std::string kTooOld =
    "This program requires Mac OS X 10.4 or higher.  Find versions of this program for other or older systems at "
    "https://hueberry.org";

// Sets each start value to the opposite of what Open should leave: window flags true, everything
// else empty, zero, false or null. A passing check then proves Open wrote the value, and on the
// refused path it proves Open stopped before writing any.
void ZeroGlobals()
{
    mGlobals::sTheFont.clear();
    mGlobals::iTheFontSize = 0;
    mGlobals::bSoundOn = mGlobals::bPrintOK = mGlobals::bPlay = false;
    mGlobals::iInstrument = 0;
    mGlobals::bCurrColorWinOpen = mGlobals::bDarkerWinOpen = mGlobals::bLighterCWinOpen = true;
    mGlobals::sndStartProg = mGlobals::sndPageForward = mGlobals::sndRandom = mGlobals::sndPageBack = nullptr;
}

// One row: obtained says whether the system-info service reports a version at all, version is what
// it reports, and refused says whether Open must quit with the too-old message.
struct VersionCase {
    const char* what;
    bool obtained;
    std::int32_t version;
    bool refused;
};

// gtest builds a new fixture for each case, so the message recorder starts empty every time.
class OperatingSystemTest : public ::testing::TestWithParam<VersionCase> {
protected:
    ScopedServices scoped;
    TestBundle bundle;
    std::shared_ptr<RecordingMessageBox> messages = std::make_shared<RecordingMessageBox>();
};

TEST_P(OperatingSystemTest, RefusesOnlyVersionsBelow1040)
{
    const auto& c = GetParam();
    Services().messageBox = messages;
    Services().systemInfo = std::make_shared<FixedSystemInfo>(c.obtained, c.version);
    bundle.UseInProcess();
    ZeroGlobals();
    hueberry::App app;
    // On the refused path Event_Open must leave by throwing QuitRequest with code 0; the FAIL
    // after the call catches the case where it returns normally.
    if (c.refused) {
        try {
            app.Event_Open();
            FAIL() << "did not quit";
        } catch (const QuitRequest& q) {
            EXPECT_EQ(q.code, 0);
        }
        EXPECT_EQ(messages->shown, std::vector<std::string>{kTooOld});
        EXPECT_FALSE(mGlobals::bSoundOn); // stopped before the start values
        EXPECT_FALSE(mGlobals::sndStartProg);
    } else {
        ASSERT_NO_THROW(app.Event_Open());
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_EQ(mGlobals::sTheFont, "Geneva");
        EXPECT_EQ(mGlobals::iTheFontSize, 12);
        EXPECT_TRUE(mGlobals::bSoundOn);
        EXPECT_FALSE(mGlobals::bPrintOK);
        EXPECT_FALSE(mGlobals::bPlay);
        EXPECT_FALSE(mGlobals::bCurrColorWinOpen || mGlobals::bDarkerWinOpen || mGlobals::bLighterCWinOpen);
        EXPECT_EQ(mGlobals::iInstrument, 9);
        EXPECT_TRUE(mGlobals::sndStartProg && mGlobals::sndPageForward && mGlobals::sndRandom &&
            mGlobals::sndPageBack);
    }
}

// The boundary is 0x1040: 0x103F is refused and 0x1040 passes. 0x80001050 read as Int32 is
// negative, so it is refused even though its low bits are above 0x1040. When no version is
// obtained, Open carries on. Cases are named by index because gtest names cannot hold the spaces
// in what.
INSTANTIATE_TEST_SUITE_P(Versions, OperatingSystemTest,
    ::testing::Values(VersionCase{"exactly 10.4.0", true, 0x1040, false},
        VersionCase{"just below", true, 0x103F, true},
        VersionCase{"top bit set counts as negative", true, std::int32_t(0x80001050u), true},
        VersionCase{"newer", true, 0x1120, false},
        VersionCase{"not obtained", false, 0, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Settings, ZeroValuesBeforeStartUp)
{
    // Nothing in the program sets these before the application's Open, except through it.
    EXPECT_EQ(mGlobals::iTone, 0);
    EXPECT_FALSE(mGlobals::bPrintWinOpen);
}

// Called twice from a start of 3 to show the result depends neither on the earlier value nor on
// how often it is called.
TEST(Settings, RandomInstrumentIsAlwaysNine)
{
    mGlobals::iInstrument = 3;
    mGlobals::mRandomInstrument();
    mGlobals::mRandomInstrument();
    EXPECT_EQ(mGlobals::iInstrument, 9);
}

// The class library's side of the start-up order: window Opens raised during start-up wait for
// the application's Open.
class OrderApp : public Application {
public:
    // Logs both ends of its Open, so a window Open run inside it would show up between the two
    // lines.
    void Event_Open() override
    {
        log->push_back("app open begins");
        log->push_back("app open ends");
    }
    std::vector<std::string>* log = nullptr;
};

class OrderWindow : public Window {
public:
    void Event_Open() override { log->push_back("window open"); }
    std::vector<std::string>* log = nullptr;
};

// Queues a zero-delay timer, so Quit runs only once RuntimeRun's event loop is turning and
// RuntimeRun then returns. Quit is wrapped in RunGuarded because, as the nested test shows, Quit
// unwinds to the nearest guard.
void QuitSoon()
{
    QTimer::singleShot(0, [] { RunGuarded([] { Quit(0); }); });
}

// The window's Constructor runs inside the initialization callback, yet its Open is held back: the
// log must read start-up ends, then the app's whole Open, then the window's Open.
TEST(StartUp, ApplicationOpenCompletesBeforeWindowOpen)
{
    std::vector<std::string> log;
    RunFrameworkInitialization([&] {
        auto app = New<OrderApp>();
        app->log = &log;
        RuntimeRegisterAppObject(app);
        auto w = New<OrderWindow>();
        w->log = &log;
        w->Constructor();
        log.push_back("start-up ends");
    });
    QuitSoon();
    EXPECT_EQ(RuntimeRun(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start-up ends", "app open begins", "app open ends", "window open"}));
    // The windows, the quit flag and the registered app object outlive the test and would reach
    // later tests in the process.
    CloseAllWindows();
    ResetQuitForTesting();
    RuntimeRegisterAppObject(nullptr);
}

TEST(StartUp, ProgramStartUpBuildsAppMenuBarAndDefaultWindow)
{
    ScopedServices scoped;
    TestBundle bundle;
    bundle.UseInProcess();
    // With no version obtained, Open goes through, as the version cases show, instead of quitting
    // with the too-old message.
    Services().systemInfo = std::make_shared<FixedSystemInfo>(false);
    RunFrameworkInitialization(Startup);
    QuitSoon();
    EXPECT_EQ(RuntimeRun(), 0);
    ASSERT_TRUE(::App());
    EXPECT_EQ(::App()->MenuBar().get(), ::MenuBar1().get());
    auto w = GetImplicitWindow<hueberry::wColoringPages>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MenuBar().get(), ::MenuBar1().get());
    EXPECT_TRUE(::App()->HasMenuHandler("mHelpWith"));
    EXPECT_TRUE(::App()->HasMenuHandler("HelpAbout"));
    EXPECT_TRUE(::App()->HasMenuHandler("EditPreferences"));
    EXPECT_TRUE(mGlobals::sndStartProg);
    // The tone routines play on that window.
    mGlobals::mPlayTone();
    EXPECT_EQ(w->ToneTimer()->Mode(), 2);
    w->ToneTimer()->SetMode(0);
    mGlobals::bPlay = false;
    CloseAllWindows();
    ResetQuitForTesting();
    RuntimeRegisterAppObject(nullptr);
}

TEST(UnhandledException, EndsTheRunWithAMessageNamingIt)
{
    ScopedServices scoped;
    auto messages = std::make_shared<RecordingMessageBox>();
    Services().messageBox = messages;
    // Calling Width through an empty Ref raises NilObjectException. RunGuarded then returns false,
    // shows exactly one message that starts with the class name (rfind at position 0 checks the
    // prefix), and requests a quit with code 1.
    EXPECT_FALSE(RunGuarded([] {
        Ref<Picture> nothing;
        (void)nothing->Width();
    }));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].rfind("An exception of class NilObjectException was not handled.", 0), 0u);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(ExitCode(), 1);
    ResetQuitForTesting();
}

// A Quit inside the inner guard is not stopped there: it also unwinds the outer body, so after
// stays false, and the exit code is Quit's own 0.
TEST(UnhandledException, QuitInsideANestedHandlerUnwindsTheOuterOne)
{
    bool after = false;
    RunGuarded([&] {
        RunGuarded([] { Quit(0); });
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(ExitCode(), 0);
    ResetQuitForTesting();
}

} // namespace

namespace {

// No bundle.UseInProcess here, and executablePath points at a folder that does not exist. Open
// therefore quits with code 0 after a single message carrying the code 100C.
TEST(SoundLoaders, NoDefaultFolderGivesTheFirstCode)
{
    // A program whose folders are gone: GetFolderItem has no default folder to look in.
    ScopedServices scoped;
    auto messages = std::make_shared<RecordingMessageBox>();
    Services().messageBox = messages;
    Services().systemInfo = std::make_shared<FixedSystemInfo>(false);
    Services().executablePath = "/no/such/place/Hueberry.app/Contents/Linux/hueberry";
    hueberry::App app;
    try {
        app.Event_Open();
        FAIL() << "did not quit";
    } catch (const QuitRequest& q) {
        EXPECT_EQ(q.code, 0);
    }
    EXPECT_EQ(messages->shown, std::vector<std::string>{"Program resources damaged. [100C]"});
}

} // namespace
