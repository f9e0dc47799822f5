// Colouring the page: what a click fills, what the canvas shows, and the tone the click sounds.

#include <QTest>

#include "colouring/Palette.h"
#include "support/ColouringFixture.h"
#include "support/ShippedPages.h"

using namespace classlib;

namespace {

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

class Canvas : public ColouringFixture {
protected:
    void SelectRed() { Click(w->Swatch(1), 10, 10); }
};

TEST_F(Canvas, ReleaseInsideARegionFillsThatRegionOnly)
{
    SelectRed();
    Click(w->Canvas1(), 200, 450);
    const QImage shown = ShownCanvas();
    EXPECT_EQ(shown.pixel(200, 450) & 0xFFFFFF, kRed);
    EXPECT_EQ(shown.pixel(0, 599) & 0xFFFFFF, kRed);       // corner of the same region
    EXPECT_EQ(shown.pixel(394, 305) & 0xFFFFFF, kRed);     // next to the cross
    EXPECT_EQ(shown.pixel(400, 450) & 0xFFFFFF, kBlack);   // the outline stays
    EXPECT_EQ(shown.pixel(600, 450) & 0xFFFFFF, kWhite);   // the region beyond it does not fill
    EXPECT_EQ(shown.pixel(200, 200) & 0xFFFFFF, kWhite);
    EXPECT_EQ(w->cClickedColor, RGB(255, 255, 255));
}

struct NoFill {
    const char* what;
    int pressX, pressY, releaseX, releaseY;
};

class CanvasNoFill : public Canvas, public ::testing::WithParamInterface<NoFill> {};

TEST_P(CanvasNoFill, FillsNothing)
{
    SelectRed();
    const auto& c = GetParam();
    const auto before = w->q->Version();
    PressAndRelease(c.pressX, c.pressY, c.releaseX, c.releaseY);
    EXPECT_EQ(w->q->Version(), before) << "the page picture changed";
    const QImage shown = ShownCanvas();
    EXPECT_EQ(shown.pixel(200, 450) & 0xFFFFFF, kWhite);
    EXPECT_EQ(shown.pixel(600, 100) & 0xFFFFFF, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasNoFill,
    ::testing::Values(NoFill{"on the outline", 400, 450, 400, 450},
        NoFill{"on a number mark while Numbers is checked", 110, 110, 110, 110},
        NoFill{"released right of the page", 200, 450, 800, 450},
        NoFill{"released below the page", 200, 450, 200, 600},
        NoFill{"released above the page", 200, 450, 200, -3}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Canvas, ReleaseOnTheSelectedColourFillsNothing)
{
    Click(w->Canvas1(), 200, 450); // white on white
    EXPECT_EQ(w->q->RGBSurface()->Pixel(200, 450), RGB(255, 255, 255));
    SelectRed();
    Click(w->Canvas1(), 200, 450);
    const auto version = w->q->Version();
    Click(w->Canvas1(), 250, 500);
    EXPECT_EQ(w->q->Version(), version);
}

TEST_F(Canvas, NumberMarkFillsTheRegionBeneathOnlyWhenNumbersAreHidden)
{
    SelectRed();
    w->chOverlay()->SetValue(false);
    Click(w->Canvas1(), 110, 110);
    EXPECT_EQ(Shown(110, 110), kRed);
    EXPECT_EQ(Shown(300, 200), kRed);
}

TEST_F(Canvas, OverlayIsBlackExactlyWhereTheNumbersAreAndTogglesAtOnce)
{
    SelectRed();
    Click(w->Canvas1(), 50, 50); // top-left region, around the mark
    QImage shown = ShownCanvas();
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 130; ++x) {
            const bool mark = x >= fixture::kMarkLeft && x <= fixture::kMarkRight && y >= fixture::kMarkTop &&
                y <= fixture::kMarkBottom;
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, mark ? kBlack : kRed) << x << "," << y;
        }
    Click(w->chOverlay(), 5, 10); // unchecks: redrawn at once without the numbers
    EXPECT_FALSE(w->chOverlay()->Value());
    EXPECT_EQ(Shown(110, 110), kRed);
    Click(w->chOverlay(), 5, 10);
    EXPECT_EQ(Shown(110, 110), kBlack);
    EXPECT_EQ(Shown(50, 50), kRed); // the colouring is unchanged either way
}

TEST_F(Canvas, DarkestColourCanBeFilledAgain)
{
    Click(w->Swatch(15), 5, 5);
    Click(w->Canvas1(), 600, 450);
    EXPECT_EQ(Shown(600, 450), 0x0A0A0Au);
    SelectRed();
    Click(w->Canvas1(), 600, 450);
    EXPECT_EQ(Shown(600, 450), kRed);
}

// The shipped pages in the window: page 1 shows the bear.
class ShippedCanvas : public Canvas {
protected:
    ShippedCanvas() { openInSetUp = false; }
    void SetUp() override
    {
        Canvas::SetUp();
        shipped::UseIn(OwnBundle());
        OpenWindow();
    }
};

struct Refill {
    const char* what;
    int firstSwatch;
    int darkerPresses; // "d" pressed after the first swatch
    int thenSwatch;
    QRgb shown;
};

// A near-black region clicked again just under its outline takes exactly the new colour: the click
// lands among the edge's shades, which for so dark a colour may be a level brighter than it.
TEST_F(ShippedCanvas, MuzzleFilledNearBlackTakesExactlyTheNextColour)
{
    const QPoint muzzle(372, 290); // just under the top outline of the bear's muzzle
    const shipped::Region region(shipped::Page(1), muzzle);
    ASSERT_TRUE(region.Inside(muzzle));
    ASSERT_LE(region.Steps(muzzle), 8) << "the point lies near the outline";
    const Refill cases[] = {
        {"the darkest swatch, then red", 15, 0, 1, 0xFF0000},
        {"the darkest swatch, then blue", 15, 0, 11, 0x0000FF},
        {"yellow darkened to the darkest, then yellow", 5, 49, 5, 0xFFFF00},
        {"red darkened to the darkest, then white", 1, 60, 16, 0xFFFFFF},
        {"the darkest swatch, then grey 68", 15, 0, 19, 0x444444},
    };
    w->chOverlay()->SetValue(false); // the numbers aside: the page alone is shown
    ASSERT_EQ(ShownCanvas().convertToFormat(QImage::Format_RGB32), shipped::Page(1)) << "page 1 is not shown";
    for (const Refill& c : cases) {
        SCOPED_TRACE(c.what);
        Click(w->Swatch(c.firstSwatch), 10, 10);
        for (int i = 0; i < c.darkerPresses; ++i)
            QTest::keyClick(w->TopWidget(), 'd');
        Click(w->Canvas1(), muzzle.x(), muzzle.y());
        ASSERT_EQ(Shown(muzzle.x(), muzzle.y()), 0x0A0A0Au);
        Click(w->Swatch(c.thenSwatch), 10, 10);
        Click(w->Canvas1(), muzzle.x(), muzzle.y());

        const QImage shown = ShownCanvas();
        int wrong = 0;
        for (QPoint p : region.Pixels())
            if (region.Inside(p) && (shown.pixel(p) & 0xFFFFFF) != c.shown && ++wrong <= 3)
                ADD_FAILURE() << "the muzzle shows " << std::hex << (shown.pixel(p) & 0xFFFFFF) << " at " << std::dec
                              << p.x() << "," << p.y();
        EXPECT_EQ(wrong, 0);
    }
}

// The tone of a release follows its height: higher steps up (at most 90), lower steps down (at
// least 50), the same height keeps it.
struct Release {
    int y;
    int tone;
    int yPos;
};

TEST_F(Canvas, ToneStepsWithTheHeightOfEachRelease)
{
    const Release steps[] = {
        {300, 50, 300}, // lower than the start (0): from tone 0 it becomes 50
        {300, 50, 300}, // same height: unchanged
        {100, 51, 100}, // higher
        {50, 52, 50},
        {600, 51, 600}, // lower, even outside the page
        {-5, 52, -5},   // higher, above the canvas
    };
    for (const auto& s : steps) {
        PressAndRelease(200, 200, 200, s.y);
        EXPECT_EQ(mGlobals::iTone, s.tone) << "release at y " << s.y;
        EXPECT_EQ(w->imyYPos, s.yPos);
        EXPECT_TRUE(mGlobals::bPlay);
        EXPECT_EQ(w->ToneTimer()->Mode(), 2);
    }
}

TEST_F(Canvas, ToneIsBoundedOnTheSideItMovesTo)
{
    mGlobals::iTone = 90;
    w->imyYPos = 300;
    Click(w->Canvas1(), 10, 100);
    EXPECT_EQ(mGlobals::iTone, 90);
    mGlobals::iTone = 50;
    Click(w->Canvas1(), 10, 500);
    EXPECT_EQ(mGlobals::iTone, 50);
}

TEST_F(Canvas, FirstReleaseAboveTheCanvasCountsAsHigherFromZero)
{
    PressAndRelease(200, 200, 200, -1);
    EXPECT_EQ(mGlobals::iTone, 1);
}

TEST_F(Canvas, WithSoundOffNoToneStepAndTheFillStillWorks)
{
    mGlobals::bSoundOn = false;
    SelectRed();
    mGlobals::iTone = 60;
    Click(w->Canvas1(), 200, 450);
    EXPECT_EQ(mGlobals::iTone, 60);
    EXPECT_EQ(w->imyYPos, 0);
    EXPECT_FALSE(mGlobals::bPlay);
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    EXPECT_EQ(Shown(200, 450), kRed);
}

} // namespace
