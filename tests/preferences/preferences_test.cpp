// The preferences window: opened from the Help menu, its boxes show and switch sound and printing
// for the run, and sound off silences every effect, tone and spoken hint.

#include <QTest>

#include "classlib/testing/ScriptedPrintDialogs.h"
#include "infowindows/HintWindows.h"
#include "shell/wPreferences.h"
#include "support/ColouringFixture.h"
#include "support/Listening.h"

using namespace classlib;
using listening::Grab;

namespace {

// Each test starts from ColouringFixture's setup and reads or sets the shared flags
// mGlobals::bSoundOn and mGlobals::bPrintOK, which the preferences window both shows and changes.
class Preferences : public ColouringFixture {
protected:
    void SetUp() override
    {
        ColouringFixture::SetUp();
        // Waiting here keeps that sound out of every peak a test later measures.
        listening::LetEverythingEnd(*audio); // the start sound
    }
    Ref<hueberry::wPreferences> OpenFromMenu()
    {
        w->ChooseMenuItem("EditPreferences");
        // The window is found among the open ones rather than kept by the fixture; EXPECT rather
        // than ASSERT lets the caller decide, so a test may get an empty reference back and must
        // ASSERT on it itself.
        auto prefs = GetImplicitWindow<hueberry::wPreferences>().As<hueberry::wPreferences>();
        EXPECT_TRUE(prefs) << "Preferences... opened no preferences window";
        return prefs;
    }
    // A click on the box itself, as a person ticks it.
    static void Tick(const Ref<CheckBox>& box) { QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(8, 10)); }

    // What a child does that makes sound: a page turn, a swatch, a colour key, the circle's hint.
    float PeakOfEverySound()
    {
        // The result is the loudest of the measured windows, so one action that is still heard
        // makes the whole result exceed silence.
        float peak = 0;
        QTest::mouseClick(w->bbNext()->Widget(), Qt::LeftButton);
        peak = std::max(peak, listening::PeakOfNext(*audio, 0.5));
        Click(w->Swatch(3), 5, 16);
        // The tone timer is ticked around the swatch and key presses so that their tones start and
        // stop within the listening window.
        TickToneTimer(1);
        peak = std::max(peak, listening::PeakOfNext(*audio, 0.2));
        TickToneTimer(1);
        QTest::keyClick(w->TopWidget(), 'd');
        TickToneTimer(1);
        peak = std::max(peak, listening::PeakOfNext(*audio, 0.2));
        TickToneTimer(1);
        Click(w->ovlCurrentColor(), 24, 24);
        // The circle's hint gets the longest listening window of the four.
        peak = std::max(peak, listening::PeakOfNext(*audio, 2.0));
        QTest::mouseClick(::wCurrentColorMsg()->PushButton1()->Widget(), Qt::LeftButton);
        QTest::mouseClick(w->BevelButton1()->Widget(), Qt::LeftButton);
        peak = std::max(peak, listening::PeakOfNext(*audio, 0.5));
        return peak;
    }
};

TEST_F(Preferences, OpenFromTheHelpMenuWithSoundOnAndPrintingOff)
{
    // No preferences window exists before the menu item, so everything below is checked on a
    // window this test opened.
    EXPECT_FALSE(GetImplicitWindow<hueberry::wPreferences>());
    auto prefs = OpenFromMenu();
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->TopWidget()->isVisible());
    EXPECT_EQ(prefs->Title(), "Preferences");
    EXPECT_EQ(prefs->Width(), 320);
    EXPECT_EQ(prefs->Height(), 100);
    EXPECT_EQ(prefs->CheckBox1()->Caption(), "Sound");
    EXPECT_EQ(prefs->CheckBox2()->Caption(), "Enable Printing");
    EXPECT_TRUE(prefs->CheckBox1()->Value());
    EXPECT_FALSE(prefs->CheckBox2()->Value());
    EXPECT_EQ(prefs->CheckBox1()->TextFont(), "Geneva");
    EXPECT_EQ(prefs->CheckBox2()->TextFont(), "Geneva");
    // Opening it has changed nothing.
    EXPECT_TRUE(mGlobals::bSoundOn);
    EXPECT_FALSE(mGlobals::bPrintOK);

    // Chosen again, the same window comes forward.
    EXPECT_EQ(OpenFromMenu(), prefs);
    // Calling the action directly leaves the same window as the global one; no second instance
    // appears.
    EXPECT_FALSE(::App()->EditPreferences_Action());
    EXPECT_EQ(::wPreferences(), prefs);
}

TEST_F(Preferences, ShowsARedBandDownTheLeftOfAWhiteWindow)
{
    auto prefs = OpenFromMenu();
    const QImage shown = Grab(prefs->ContentWidget());
    ASSERT_EQ(shown.size(), QSize(320, 100));
    for (int y : {0, 50, 99}) {
        // Columns 0 and 42 are inside the red band and 45 is past it, sampled at the top, middle
        // and bottom rows.
        EXPECT_EQ(shown.pixel(0, y) & 0xFFFFFF, 0xFF0000u) << y;
        EXPECT_EQ(shown.pixel(42, y) & 0xFFFFFF, 0xFF0000u) << y;
        EXPECT_EQ(shown.pixel(45, y) & 0xFFFFFF, 0xFFFFFFu) << y;
        EXPECT_EQ(shown.pixel(300, y) & 0xFFFFFF, 0xFFFFFFu) << y;
    }
}

TEST_F(Preferences, BoxesSwitchTheSettings)
{
    auto prefs = OpenFromMenu();
    // A tick changes the box and its flag together; the printing box leaves sound as it is.
    Tick(prefs->CheckBox1());
    EXPECT_FALSE(prefs->CheckBox1()->Value());
    EXPECT_FALSE(mGlobals::bSoundOn);
    Tick(prefs->CheckBox1());
    EXPECT_TRUE(mGlobals::bSoundOn);
    Tick(prefs->CheckBox2());
    EXPECT_TRUE(prefs->CheckBox2()->Value());
    EXPECT_TRUE(mGlobals::bPrintOK);
    EXPECT_TRUE(mGlobals::bSoundOn);
    Tick(prefs->CheckBox2());
    EXPECT_FALSE(mGlobals::bPrintOK);
}

TEST_F(Preferences, BoxesShowTheSettingsAsTheyAreWhenItOpens)
{
    // Setting the flags before opening shows that the boxes read the current flags, not fixed
    // defaults.
    mGlobals::bSoundOn = false;
    mGlobals::bPrintOK = true;
    auto prefs = OpenFromMenu();
    EXPECT_FALSE(prefs->CheckBox1()->Value());
    EXPECT_TRUE(prefs->CheckBox2()->Value());
    EXPECT_FALSE(mGlobals::bSoundOn);
    EXPECT_TRUE(mGlobals::bPrintOK);
}

TEST_F(Preferences, ReopenedAfterClosingShowsTheBoxesAsLastSet)
{
    auto prefs = OpenFromMenu();
    Tick(prefs->CheckBox1());
    Tick(prefs->CheckBox2());
    // After the close no window is found, so the next menu choice builds a new instance, which
    // must still show the flags as last ticked.
    prefs->TopWidget()->close(); // its close button
    EXPECT_FALSE(GetImplicitWindow<hueberry::wPreferences>());
    EXPECT_FALSE(mGlobals::bSoundOn);
    EXPECT_TRUE(mGlobals::bPrintOK);

    auto again = OpenFromMenu();
    EXPECT_NE(again, prefs);
    EXPECT_FALSE(again->CheckBox1()->Value());
    EXPECT_TRUE(again->CheckBox2()->Value());
}

TEST_F(Preferences, SoundOffSilencesEffectsTonesAndSpeech)
{
    auto prefs = OpenFromMenu();
    Tick(prefs->CheckBox1());
    ASSERT_FALSE(mGlobals::bSoundOn);
    // Silence is judged by the peak staying under kSilence and by no text being spoken at all.
    EXPECT_LT(PeakOfEverySound(), listening::kSilence);
    EXPECT_TRUE(audio->SpokenTexts().empty());

    // Ticked again, the same actions are heard.
    Tick(prefs->CheckBox1());
    // Sounds still running after the re-tick are let to end first, so the new peak only counts the
    // actions.
    listening::LetEverythingEnd(*audio);
    EXPECT_GT(PeakOfEverySound(), 0.05f);
    EXPECT_EQ(audio->SpokenTexts(), std::vector<std::string>{"This circle displays the currently selected color."});
}

TEST_F(Preferences, EnablePrintingMakesPrintPrint)
{
    // The scripted dialogs count how often print setup is shown; only EXPECT checks follow, so the
    // saved service is always put back at the end.
    auto dialogs = std::make_shared<ScriptedPrintDialogs>(false, false, "");
    const auto saved = Services().printDialogs;
    Services().printDialogs = dialogs;
    w->ChooseMenuItem("FilePrint");
    // With printing off, choosing Print shows a message window instead of the setup dialog; its
    // button closes it before printing is enabled.
    EXPECT_TRUE(GetImplicitWindow<hueberry::wPrintMsg>());
    EXPECT_EQ(dialogs->setupShown, 0);
    QTest::mouseClick(::wPrintMsg()->PushButton1()->Widget(), Qt::LeftButton);

    Tick(OpenFromMenu()->CheckBox2());
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(dialogs->setupShown, 1);
    EXPECT_FALSE(GetImplicitWindow<hueberry::wPrintMsg>());
    Services().printDialogs = saved;
}

} // namespace
