// The palette as the child uses it: swatch clicks, the colour keys, the "D" and "L" labels and the
// current-colour circle, through the real widgets.

#include <QEnterEvent>
#include <QTest>

#include "infowindows/HintWindows.h"
#include "support/ColouringFixture.h"
#include "support/Listening.h"

using namespace classlib;
using listening::Grab;
using listening::PeakOfNext;

namespace {

// n is the 1-based swatch number, colour its table colour, and tone the iTone that clicking it
// sets; tones fall by 2, from 88 for swatch 1 to 50 for swatch 20.
struct Swatch {
    int n;
    QRgb colour;
    int tone;
};

const Swatch kSwatches[20] = {
    {1, qRgb(255, 0, 0), 88}, {2, qRgb(255, 102, 153), 86}, {3, qRgb(255, 204, 204), 84},
    {4, qRgb(255, 204, 0), 82}, {5, qRgb(255, 255, 0), 80}, {6, qRgb(255, 255, 204), 78},
    {7, qRgb(0, 153, 0), 76}, {8, qRgb(0, 255, 0), 74}, {9, qRgb(102, 255, 102), 72},
    {10, qRgb(0, 0, 153), 70}, {11, qRgb(0, 0, 255), 68}, {12, qRgb(102, 255, 255), 66},
    {13, qRgb(102, 102, 255), 64}, {14, qRgb(102, 0, 255), 62}, {15, qRgb(10, 10, 10), 60},
    {16, qRgb(255, 255, 255), 58}, {17, qRgb(153, 51, 0), 56}, {18, qRgb(153, 102, 0), 54},
    {19, qRgb(68, 68, 68), 52}, {20, qRgb(136, 136, 136), 50},
};

// Builds an opaque QRgb from the three channels, so it compares equal to the qRgb entries in the
// tables.
QRgb Rgb(Color c) { return qRgb(c.Red, c.Green, c.Blue); }

class Palette : public ColouringFixture {
protected:
    void SetUp() override
    {
        ColouringFixture::SetUp();
        // Lets the start sound finish, so that later PeakOfNext readings hear only what each test
        // itself triggers.
        listening::LetEverythingEnd(*audio); // the start sound
    }
    // The colour the circle shows at its centre.
    QRgb CircleShows() { return Grab(w->ovlCurrentColor()->Widget()).pixel(24, 24) & 0xFFFFFF; }
    // (5,16) is the spot where the swatch's colour shows clear of its number.
    void ClickSwatch(int n) { Click(w->Swatch(n), 5, 16); }
    void ExpectSelected(QRgb colour)
    {
        EXPECT_EQ(Rgb(w->cSelectedColor), colour);
        EXPECT_EQ(Rgb(w->ovlCurrentColor()->FillColor()), colour);
        // The grabbed pixel carries alpha, so only the colour bits are compared.
        EXPECT_EQ(CircleShows(), colour & 0xFFFFFF);
    }
};

// Runs for every swatch with sound both on and off: 20 × 2 = 40 cases.
class SwatchClick : public Palette, public testing::WithParamInterface<std::tuple<Swatch, bool>> {};

TEST_P(SwatchClick, SelectsItsColourAndTone)
{
    const auto [swatch, soundOn] = GetParam();
    mGlobals::bSoundOn = soundOn;
    // The swatch shows its colour where its number does not cover it.
    EXPECT_EQ(Grab(w->Swatch(swatch.n)->Widget()).pixel(5, 16) & 0xFFFFFF, swatch.colour & 0xFFFFFF);

    // Pressed in one corner, released in the other: the release anywhere inside selects.
    QTest::mousePress(w->Swatch(swatch.n)->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(w->Swatch(swatch.n)->Widget(), Qt::LeftButton, {}, QPoint(60, 28));

    ExpectSelected(swatch.colour);
    EXPECT_EQ(mGlobals::iTone, swatch.tone);
    EXPECT_EQ(Rgb(w->Swatch(swatch.n)->FillColor()), swatch.colour);

    // Advances the tone timer by one tick, then listens for 0.2 s.
    TickToneTimer(1);
    const float heard = PeakOfNext(*audio, 0.2);
    if (soundOn)
        EXPECT_GT(heard, 0.01f) << "swatch " << swatch.n << " should sound its tone";
    else
        EXPECT_LT(heard, listening::kSilence) << "swatch " << swatch.n << " sounded with sound off";
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, SwatchClick, testing::Combine(testing::ValuesIn(kSwatches), testing::Bool()),
    [](const auto& info) {
        return "Swatch" + std::to_string(std::get<0>(info.param).n) + (std::get<1>(info.param) ? "SoundOn" : "SoundOff");
    });

// Colour keys. Each case starts from a swatch's colour and types one key a number of times.
struct KeyCase {
    const char* name;
    int swatch;
    char key;
    int presses;
    QRgb expected;
};

// Each d lowers every channel by 5 down to a floor of 10, and each l raises every channel by 5 up
// to 255. White after 48 d's is 255 - 240 = 15 and reaches 10 on the 49th. Red darkened once gives
// (250,10,10), because channels below the floor are lifted to 10. Brown (153,51,0) after 21 l's
// gives 153 + 105 capped at 255, then 156 and 105. Grey 68 after 12 d's would reach 8, so it is
// floored at 10.
const KeyCase kKeyCases[] = {
    {"DarkenWhite", 16, 'd', 1, qRgb(250, 250, 250)},
    {"DarkenRedFloorsAtTen", 1, 'd', 1, qRgb(250, 10, 10)},
    {"DarkenDarkestStays", 15, 'd', 1, qRgb(10, 10, 10)},
    {"LightenWhiteStays", 16, 'l', 1, qRgb(255, 255, 255)},
    {"LightenRedFromZero", 1, 'l', 1, qRgb(255, 5, 5)},
    {"FortyNineDarkenWhiteToTen", 16, 'd', 49, qRgb(10, 10, 10)},
    {"FortyEightDarkenWhite", 16, 'd', 48, qRgb(15, 15, 15)},
    {"DarkenBeyondTheFloor", 16, 'd', 60, qRgb(10, 10, 10)},
    {"FortyNineLightenTenToWhite", 15, 'l', 49, qRgb(255, 255, 255)},
    {"CapitalDDarkens", 16, 'D', 1, qRgb(250, 250, 250)},
    {"CapitalDFloorsAtTen", 1, 'D', 1, qRgb(250, 10, 10)},
    {"CapitalLLightens", 1, 'L', 1, qRgb(255, 5, 5)},
    {"CapitalLFortyNine", 15, 'L', 49, qRgb(255, 255, 255)},
    {"DarkenGreyPerChannel", 19, 'd', 12, qRgb(10, 10, 10)},
    {"LightenBrownPerChannel", 17, 'l', 21, qRgb(255, 156, 105)},
};

// Makes gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

enum class Route { KeyEvent, RaiseKeyDown };

class ColourKeys : public Palette, public testing::WithParamInterface<std::tuple<KeyCase, Route>> {
protected:
    // RaiseKeyDown reports whether the window handled the key; a Qt key click gives no such
    // answer, so that route always returns true.
    bool Type(char key, Route route)
    {
        if (route == Route::RaiseKeyDown)
            return w->RaiseKeyDown(std::string(1, key));
        QTest::keyClick(w->TopWidget(), key);
        return true;
    }
};

TEST_P(ColourKeys, ChangeTheSelectedColourWithinBounds)
{
    const auto [c, route] = GetParam();
    ClickSwatch(c.swatch);
    for (int i = 0; i < c.presses; ++i)
        EXPECT_TRUE(Type(c.key, route));
    ExpectSelected(c.expected);

    // The swatch keeps its table colour and gives it back when clicked.
    const QRgb table = kSwatches[c.swatch - 1].colour;
    EXPECT_EQ(Rgb(w->Swatch(c.swatch)->FillColor()), table);
    ClickSwatch(c.swatch);
    ExpectSelected(table);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourKeys,
    testing::Combine(testing::ValuesIn(kKeyCases), testing::Values(Route::KeyEvent, Route::RaiseKeyDown)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
            (std::get<1>(info.param) == Route::KeyEvent ? "ByKeyEvent" : "ByRaiseKeyDown");
    });

TEST_F(Palette, OtherKeysChangeNothingAndAreHandled)
{
    ClickSwatch(7);
    TickToneTimer(2);
    // After two ticks the tone timer must be back at mode 0, so the keys below start from an idle
    // timer.
    ASSERT_EQ(w->ToneTimer()->Mode(), 0);
    listening::LetEverythingEnd(*audio); // the swatch's own tone
    // Swatch 7 is (0,153,0) with tone 76. None of these keys may change the colour, the tone or
    // bPlay, yet RaiseKeyDown must report each one as handled.
    for (const char* key : {"x", "a", "5", "\r", " ", "e", "k", "m"}) {
        EXPECT_TRUE(w->RaiseKeyDown(key)) << "key '" << key << "' not reported handled";
        ExpectSelected(qRgb(0, 153, 0));
        EXPECT_EQ(mGlobals::iTone, 76);
        EXPECT_FALSE(mGlobals::bPlay);
        EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    }
    for (auto key : {Qt::Key_X, Qt::Key_5, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(w->TopWidget(), key);
    ExpectSelected(qRgb(0, 153, 0));
    EXPECT_EQ(mGlobals::iTone, 76);
    EXPECT_FALSE(mGlobals::bPlay);
    EXPECT_LT(PeakOfNext(*audio, 0.3), listening::kSilence);
}

TEST_F(Palette, ColourKeysStepTheToneOnlyWithSoundOn)
{
    ClickSwatch(16); // tone 58
    TickToneTimer(2);
    QTest::keyClick(w->TopWidget(), 'd');
    // With sound on, a colour key steps the tone up by one: 58 becomes 59 after d and 60 after L.
    EXPECT_EQ(mGlobals::iTone, 59);
    EXPECT_TRUE(mGlobals::bPlay);
    TickToneTimer(1);
    EXPECT_GT(PeakOfNext(*audio, 0.2), 0.01f);
    TickToneTimer(1);
    QTest::keyClick(w->TopWidget(), 'L');
    EXPECT_EQ(mGlobals::iTone, 60);

    // From the top of the range the next step starts again at the bottom.
    mGlobals::iTone = 90;
    QTest::keyClick(w->TopWidget(), 'l');
    // 50 is the lowest swatch tone, the value for swatch 20.
    EXPECT_EQ(mGlobals::iTone, 50);
    TickToneTimer(2);
    listening::LetEverythingEnd(*audio);

    mGlobals::bSoundOn = false;
    // With sound off, the colour still changes but the tone, bPlay and the timer stay as they are.
    for (char key : {'d', 'D', 'l', 'L'}) {
        QTest::keyClick(w->TopWidget(), key);
        EXPECT_EQ(mGlobals::iTone, 50);
        EXPECT_FALSE(mGlobals::bPlay);
        EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    }
    ExpectSelected(qRgb(255, 255, 255)); // d, D, l, L from white: 250, 245, 250, 255
    EXPECT_LT(PeakOfNext(*audio, 0.3), listening::kSilence);
}

TEST_F(Palette, DarkerAndLighterLabelsTurnBoldUnderThePointer)
{
    for (auto label : {w->StaticText1(), w->StaticText2()}) {
        QWidget* widget = label->Widget();
        // The label's dark pixels at rest are the baseline for telling bold text from regular.
        const int regularInk = listening::DarkPixels(Grab(widget));
        ASSERT_GT(regularInk, 0);

        // Sends the enter event straight to the label at (6,6), so the hover reaction runs without
        // a real pointer moving.
        QEnterEvent enter(QPointF(6, 6), QPointF(6, 6), widget->mapToGlobal(QPointF(6, 6)));
        QCoreApplication::sendEvent(widget, &enter);
        EXPECT_TRUE(label->Bold()) << label->Text();
        EXPECT_GT(listening::DarkPixels(Grab(widget)), regularInk) << label->Text() << " does not look bold";

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        EXPECT_FALSE(label->Bold()) << label->Text();
        EXPECT_EQ(listening::DarkPixels(Grab(widget)), regularInk) << label->Text() << " stays bold";
        // The cursor stays the standard pointer after hovering.
        EXPECT_EQ(label->CurrentMouseCursor(), MouseCursor::StandardPointer);
    }
}

// The single instance of a window class, or nil.
template <class W>
Ref<Window> Existing()
{
    // Relies on GetImplicitWindow finding the one open window of type W, or nil.
    return GetImplicitWindow<W>();
}

// control picks the widget to click, existing finds its hint window, flag is the global the click
// must set, and message is the text it must speak.
struct HintTarget {
    const char* name;
    std::function<Ref<RectControl>(hueberry::wColoringPages&)> control;
    Ref<Window> (*existing)();
    bool* flag;
    const char* message;
};

class HintClicks : public Palette, public testing::WithParamInterface<HintTarget> {};

TEST_P(HintClicks, OpenTheirHint)
{
    const HintTarget& t = GetParam();
    // No hint window may exist before the click, so one found afterwards must have been opened by
    // it.
    ASSERT_FALSE(t.existing());
    const auto control = t.control(*w);
    Click(control, control->Width() / 2, control->Height() / 2);
    auto hint = t.existing();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->TopWidget()->isVisible());
    EXPECT_TRUE(*t.flag);
    EXPECT_EQ(audio->SpokenTexts(), std::vector<std::string>{t.message});

    // A second click brings the same window forward and says nothing more.
    Click(control, 2, 2);
    EXPECT_EQ(t.existing(), hint);
    EXPECT_EQ(audio->SpokenTexts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CircleAndLabels, HintClicks,
    testing::Values(
        HintTarget{"Circle", [](hueberry::wColoringPages& w) -> Ref<RectControl> { return w.ovlCurrentColor(); },
            &Existing<hueberry::wCurrentColorMsg>, &mGlobals::bCurrColorWinOpen,
            "This circle displays the currently selected color."},
        HintTarget{"Darker", [](hueberry::wColoringPages& w) -> Ref<RectControl> { return w.StaticText1(); },
            &Existing<hueberry::wDarkerMsg>, &mGlobals::bDarkerWinOpen,
            "Tap the D key on your keyboard to DARKEN the currently selected color."},
        HintTarget{"Lighter", [](hueberry::wColoringPages& w) -> Ref<RectControl> { return w.StaticText2(); },
            &Existing<hueberry::wLighterMsg>, &mGlobals::bLighterCWinOpen,
            "Tap the L key on your keyboard to LIGHTEN the currently selected color."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
