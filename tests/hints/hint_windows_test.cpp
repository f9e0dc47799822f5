// The four hint windows: their messages and spoken words, the open flags, "OK" and Return, and the
// colouring window closing the ones still open when it comes back to the front.

#include <QFile>
#include <QTest>

#include "infowindows/HintWindows.h"
#include "common/ResourceItems.h"
#include "support/ColouringFixture.h"
#include "support/EventOrder.h"
#include "support/Listening.h"

using namespace classlib;
using listening::Grab;

namespace {

// The single instance of a window class, or nil.
template <class W>
Ref<Window> Existing()
{
    // Wrapped as a plain function, so it fits the existing pointer of a Hint row.
    return GetImplicitWindow<W>();
}

// One row per hint window: how to make it, how to find it without making it, the global flag it
// sets while open, its shown and spoken words, and the alignment, top and height of its label.
struct Hint {
    const char* name;
    std::function<Ref<hueberry::HintWindow>()> accessor;
    Ref<Window> (*existing)();
    bool* flag;
    const char* message;
    const char* spoken;
    int textAlign, textTop, textHeight;
};

// Order matters: the activation test expects hints to close in this order, and other tests pick
// rows by index (1 Darker, 2 Lighter, 3 Print). Print's spoken words spell out the Ctrl+H of its
// message.
const Hint kHints[] = {
    {"CurrentColor", [] { return Ref<hueberry::HintWindow>(::wCurrentColorMsg()); },
        &Existing<hueberry::wCurrentColorMsg>, &mGlobals::bCurrColorWinOpen,
        "This circle displays the currently selected color.", "This circle displays the currently selected color.", 1,
        36, 22},
    {"Darker", [] { return Ref<hueberry::HintWindow>(::wDarkerMsg()); }, &Existing<hueberry::wDarkerMsg>,
        &mGlobals::bDarkerWinOpen, "Tap the D key on your keyboard to DARKEN the currently selected color.",
        "Tap the D key on your keyboard to DARKEN the currently selected color.", 0, 27, 44},
    {"Lighter", [] { return Ref<hueberry::HintWindow>(::wLighterMsg()); }, &Existing<hueberry::wLighterMsg>,
        &mGlobals::bLighterCWinOpen, "Tap the L key on your keyboard to LIGHTEN the currently selected color.",
        "Tap the L key on your keyboard to LIGHTEN the currently selected color.", 0, 27, 44},
    {"Print", [] { return Ref<hueberry::HintWindow>(::wPrintMsg()); }, &Existing<hueberry::wPrintMsg>,
        &mGlobals::bPrintWinOpen, "Printing has not been enabled.  Ctrl+H for more info.",
        "Printing has not been enabled.  Press control plus H for more info.", 1, 27, 44},
};

// Lets gtest name a failing parameter by its hint name instead of printing its bytes.
void PrintTo(const Hint& h, std::ostream* out) { *out << h.name; }

std::string FixtureBytes(const char* relative)
{
    // The path starts at the source tree, so the file is found whatever the working folder.
    QFile f(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/") + QString::fromLatin1(relative));
    // EXPECT, not ASSERT, because this function returns a value; a failed open is still recorded
    // as a failure.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    return f.readAll().toStdString();
}

class HintWindows : public ColouringFixture {
protected:
    void SetUp() override
    {
        ColouringFixture::SetUp();
        // A PICT picture stands in for the bear, read afresh by this test's bundle.
        OwnBundle().Write("Contents/Resources/bear.pict", FixtureBytes("picture/fixtures/rose-direct.pict"));
        // Reset after the write, so the bear is read from the new bytes and not from any copy
        // already held.
        ResetResourceItemsForTesting();
        // Letting it end keeps the start sound out of the peaks measured later.
        listening::LetEverythingEnd(*audio); // the start sound
    }
    void TearDown() override
    {
        ColouringFixture::TearDown();
        // Cleared after the base teardown, so the next test reads the bundle afresh.
        ResetResourceItemsForTesting();
    }
    // Used both to open a hint the first time and to show it again; the accessor makes the window
    // or returns the one that exists.
    Ref<hueberry::HintWindow> ShowHint(const Hint& h)
    {
        auto hint = h.accessor();
        hint->Show();
        return hint;
    }
};

// Each TEST_P below runs once per row of kHints.
class EachHint : public HintWindows, public testing::WithParamInterface<Hint> {};

TEST_P(EachHint, OpensWithItsMessageSpeaksItAndSetsItsFlag)
{
    const Hint& h = GetParam();
    ASSERT_FALSE(*h.flag);
    auto hint = ShowHint(h);
    // The window shown is the same object that the class lookup finds.
    EXPECT_EQ(h.existing(), Ref<Window>(hint));
    EXPECT_TRUE(*h.flag);
    EXPECT_TRUE(hint->TopWidget()->isVisible());
    EXPECT_EQ(hint->Title(), "");
    EXPECT_EQ(hint->Width(), 470);
    EXPECT_EQ(hint->Height(), 120);
    EXPECT_EQ(hint->StaticText1()->Text(), h.message);
    EXPECT_EQ(hint->StaticText1()->TextAlign(), h.textAlign);
    EXPECT_EQ(hint->StaticText1()->Top(), h.textTop);
    EXPECT_EQ(hint->StaticText1()->Height(), h.textHeight);
    EXPECT_EQ(hint->StaticText1()->TextFont(), "Geneva");
    EXPECT_EQ(hint->PushButton1()->Caption(), "OK");
    EXPECT_TRUE(hint->PushButton1()->Default());
    // The words given to the speech engine, and that they are heard.
    EXPECT_EQ(audio->SpokenTexts(), std::vector<std::string>{h.spoken});
    EXPECT_GT(listening::PeakOfNext(*audio, 2.0), 0.05f);
}

TEST_P(EachHint, ShowingItAgainMakesNoSecondWindowAndSaysNothing)
{
    const Hint& h = GetParam();
    auto first = ShowHint(h);
    // Counted after the first show, so the second show must add no window.
    const auto windows = OpenWindows().size();
    auto second = ShowHint(h);
    EXPECT_EQ(first, second);
    EXPECT_EQ(OpenWindows().size(), windows);
    // Only the first showing spoke.
    EXPECT_EQ(audio->SpokenTexts().size(), 1u);
    EXPECT_TRUE(*h.flag);
}

TEST_P(EachHint, OKClosesItAndClearsTheFlag)
{
    const Hint& h = GetParam();
    auto hint = ShowHint(h);
    QTest::mouseClick(hint->PushButton1()->Widget(), Qt::LeftButton);
    EXPECT_FALSE(*h.flag);
    EXPECT_FALSE(h.existing());
    EXPECT_FALSE(hint->TopWidget()->isVisible());

    // The colouring window's next activation leaves it closed and silent.
    w->RaiseActivate();
    EXPECT_FALSE(h.existing());
    // Still one spoken text: the activation neither reopened nor spoke it.
    EXPECT_EQ(audio->SpokenTexts().size(), 1u);

    // Shown again, it is a new window that speaks again.
    auto again = ShowHint(h);
    EXPECT_NE(again, hint);
    EXPECT_TRUE(*h.flag);
    // The new window speaks again, so the list holds the words twice.
    EXPECT_EQ(audio->SpokenTexts(), (std::vector<std::string>{h.spoken, h.spoken}));
}

TEST_P(EachHint, ReturnPressesOK)
{
    const Hint& h = GetParam();
    auto hint = ShowHint(h);
    // Return, sent to the top widget, presses the default OK button.
    QTest::keyClick(hint->TopWidget(), Qt::Key_Return);
    EXPECT_FALSE(*h.flag);
    EXPECT_FALSE(h.existing());

    auto again = ShowHint(h);
    // The same key through the control's own key-down path, which returns true and closes the
    // hint.
    EXPECT_TRUE(again->RaiseKeyDown("\r"));
    EXPECT_FALSE(*h.flag);
    EXPECT_FALSE(h.existing());
}

TEST_P(EachHint, WithSoundOffOpensSilentlyAndStillSetsTheFlag)
{
    const Hint& h = GetParam();
    // Sound off silences the hint only; the window, its flag and its closing work as before.
    mGlobals::bSoundOn = false;
    auto hint = ShowHint(h);
    EXPECT_TRUE(*h.flag);
    EXPECT_TRUE(hint->TopWidget()->isVisible());
    EXPECT_TRUE(audio->SpokenTexts().empty());
    // Below kSilence over the next 2 seconds: nothing is heard.
    EXPECT_LT(listening::PeakOfNext(*audio, 2.0), listening::kSilence);
}

TEST_P(EachHint, ShowsTheBearLeftOfTheMessage)
{
    auto hint = ShowHint(GetParam());
    const auto bear = ::bear();
    ASSERT_TRUE(bear);
    // The canvas holds the picture that ::bear() returns.
    EXPECT_EQ(hint->Canvas1()->Backdrop(), bear);
    // The picture the PICT file was made from.
    const QImage rose = QImage(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/picture/fixtures/rose.png"));
    ASSERT_FALSE(rose.isNull());
    const QImage shown = Grab(hint->Canvas1()->Widget());
    // The three points are compared with alpha masked off.
    for (QPoint p : {QPoint(10, 10), QPoint(50, 40), QPoint(65, 20)})
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, rose.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
}

TEST_P(EachHint, WithoutTheBearShowsAnEmptyAreaAndStillWorks)
{
    const Hint& h = GetParam();
    OwnBundle().Remove("Contents/Resources/bear.pict");
    // Reset after removal, so the bear lookup finds nothing this time.
    ResetResourceItemsForTesting();
    auto hint = ShowHint(h);
    EXPECT_FALSE(hint->Canvas1()->Backdrop());
    const QImage shown = Grab(hint->Canvas1()->Widget());
    // No dark pixels and the same colour at two points: the area is plain.
    EXPECT_EQ(listening::DarkPixels(shown), 0);
    EXPECT_EQ(shown.pixel(50, 50), shown.pixel(5, 5));
    // The missing picture does not stop the hint from speaking.
    EXPECT_EQ(audio->SpokenTexts(), std::vector<std::string>{h.spoken});
    QTest::mouseClick(hint->PushButton1()->Widget(), Qt::LeftButton);
    EXPECT_FALSE(*h.flag);
}

// Names each instance after its hint, e.g. All/EachHint.ReturnPressesOK/Print.
INSTANTIATE_TEST_SUITE_P(All, EachHint, testing::ValuesIn(kHints),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintWindows, OneBearServesAllFour)
{
    std::vector<Ref<Picture>> backdrops;
    for (const Hint& h : kHints)
        backdrops.push_back(ShowHint(h)->Canvas1()->Backdrop());
    ASSERT_TRUE(backdrops[0]);
    // Every hint's canvas gets the same picture object, so one loaded bear serves all four.
    for (const auto& b : backdrops)
        EXPECT_EQ(b, backdrops[0]);
}

TEST_F(HintWindows, ActivationClosesEveryFlaggedHintInOrder)
{
    // Records the Hide events of the watched widgets in the order they arrive.
    EventOrder order(QEvent::Hide); // the order in which windows go off the screen
    // Opened in another order than the one they are closed in.
    for (int i : {3, 1, 0, 2}) {
        auto hint = ShowHint(kHints[i]);
        order.Watch(hint->TopWidget(), kHints[i].name);
    }
    w->RaiseActivate();
    // Closing follows the order of kHints, whatever order the hints were opened in.
    EXPECT_EQ(order.received, (std::vector<std::string>{"CurrentColor", "Darker", "Lighter", "Print"}));
    for (const Hint& h : kHints) {
        EXPECT_FALSE(*h.flag) << h.name;
        EXPECT_FALSE(h.existing()) << h.name;
    }
    // Shown again after that, a hint speaks again.
    ShowHint(kHints[1]);
    EXPECT_EQ(audio->SpokenTexts().back(), kHints[1].spoken);
    // Five spoken: four at opening, plus Darker again after the activation closed it.
    EXPECT_EQ(audio->SpokenTexts().size(), 5u);
}

TEST_F(HintWindows, ActivationWithNoHintOpenTouchesNothing)
{
    w->RaiseActivate();
    for (const Hint& h : kHints) {
        EXPECT_FALSE(*h.flag) << h.name;
        EXPECT_FALSE(h.existing()) << h.name;
    }
    EXPECT_TRUE(audio->SpokenTexts().empty());
}

TEST_F(HintWindows, ActivationClosesOnlyTheFlaggedOnes)
{
    auto darker = ShowHint(kHints[1]);
    auto lighter = ShowHint(kHints[2]);
    // Lighter is closed first by OK, so only Darker is still flagged when the colouring window
    // activates.
    QTest::mouseClick(lighter->PushButton1()->Widget(), Qt::LeftButton);
    w->RaiseActivate();
    EXPECT_FALSE(kHints[1].existing());
    EXPECT_FALSE(mGlobals::bDarkerWinOpen);
    EXPECT_FALSE(kHints[0].existing()) << "activation made a hint that was never open";
    EXPECT_FALSE(kHints[3].existing()) << "activation made a hint that was never open";
}

TEST_F(HintWindows, QuitIsEnabledWhileAHintIsInFront)
{
    for (int i : {0, 1, 2}) {
        auto hint = ShowHint(kHints[i]);
        // Disabled by hand first, so an enabled item afterwards shows that UpdateMenus turns Quit
        // back on.
        hint->FileQuit()->SetEnabled(false);
        hint->UpdateMenus();
        EXPECT_TRUE(hint->FileQuit()->Enabled()) << kHints[i].name;
    }
}

} // namespace
