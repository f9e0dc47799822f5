/*
 * Checks the about window made by ::wAbout on a bundle whose logo and bear pictures are written as
 * one-colour BMPs, so a sampled pixel shows which picture is drawn where. The tests cover the
 * fonts and texts of its labels, its fixed size and painted layout, the empty area left for a
 * missing picture, the logo being looked for again when the window is made anew, and the link's
 * pointer and its single opening of the product page.
 */
#include <QFontMetrics>
#include <QTest>

#include "HelpWindowsFixture.h"
#include "infowindows/wAbout.h"
#include "common/ResourceItems.h"

using namespace classlib;

namespace {

// Masks off alpha, so a painted pixel compares equal with Rgb of an opaque colour.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb Rgb(QColor c) { return c.rgb() & 0xFFFFFF; }

// The product web page, which the link shows and opens.
const std::string kProductPage = "https://hueberry.org";

// Two distinct colours, so one sample tells whether the logo, the bear or neither is shown at a
// point.
const QColor kLogoColour(230, 40, 40);
const QColor kBearColour(40, 160, 60);

} // namespace

class AboutWindow : public HelpWindowsFixture {
protected:
    void WritePictures()
    {
        // Both files hold BMP bytes; the bear keeps its .pict name, as the window looks for it by
        // that name.
        WritePicture("Logo.bmp", 484, 205, kLogoColour);
        WritePicture("bear.pict", 113, 101, kBearColour);
    }
    Ref<hueberry::wAbout> about;
};

TEST_F(AboutWindow, VersionLineCreditsAndLinkInTheirFonts)
{
    WritePictures();
    // Set before the window is made, because the labels take the settings' font when it opens.
    mGlobals::sTheFont = "DejaVu Serif";
    about = ::wAbout();

    EXPECT_EQ(about->Title(), "About");
    EXPECT_EQ(about->StaticText2()->Text(), "v1.0 for Linux");
    EXPECT_EQ(about->StaticText4()->Text(), kProductPage);
    EXPECT_EQ(about->StaticText4()->TextColor(), RGB(255, 0, 0));
    EXPECT_TRUE(about->StaticText4()->Underline());

    // The version line, the two credit lines set at open and the link take the settings' font;
    // the two credit lines of the layout keep theirs.
    for (auto label : {about->StaticText2(), about->StaticText1(), about->StaticText3(), about->StaticText4()}) {
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(label->TextFont(), "DejaVu Serif");
        EXPECT_EQ(label->TextSize(), 10);
    }
    for (auto label : {about->StaticText5(), about->StaticText6()}) {
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(label->TextFont(), "Geneva");
        EXPECT_EQ(label->TextSize(), 10);
    }

    // Four credit lines, naming the makers and the pictures' source and licence, each on one line.
    std::string credits;
    for (auto label : {about->StaticText5(), about->StaticText6(), about->StaticText1(), about->StaticText3()}) {
        SCOPED_TRACE(label->Name());
        EXPECT_FALSE(label->Text().empty());
        const QFontMetrics metrics(label->Widget()->font());
        // Each credit line must fit its label's width in the font really used, so it shows on one
        // line and is not cut.
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(label->Text())), label->Width());
        credits += label->Text() + "\n";
    }
    EXPECT_NE(credits.find("Hueberry team"), std::string::npos) << credits;
    EXPECT_NE(credits.find("OpenMoji"), std::string::npos) << credits;
    EXPECT_NE(credits.find("CC BY-SA 4.0"), std::string::npos) << credits;
}

TEST_F(AboutWindow, ShowsItsWholeDesignedHeightWithTheBandAndBothPictures)
{
    WritePictures();
    about = ::wAbout();
    EXPECT_TRUE(about->TopWidget()->isVisible());
    EXPECT_EQ(about->MenuBar(), nullptr);
    // 570 x 303 is the designed size; a minimum equal to the maximum means the window cannot be
    // resized.
    EXPECT_EQ(about->TopWidget()->size(), QSize(570, 303));
    EXPECT_EQ(about->TopWidget()->minimumSize(), about->TopWidget()->maximumSize());

    // grab renders the content widget, so the checks below see what is painted, not the stored
    // pictures.
    const QImage shown = about->ContentWidget()->grab().toImage();
    ASSERT_EQ(shown.height(), 303);
    EXPECT_EQ(At(shown, 20, 150), Rgb(Qt::blue));  // the band down the left side
    EXPECT_EQ(At(shown, 43, 150), Rgb(Qt::black)); // its right edge
    EXPECT_EQ(At(shown, 50, 150), Rgb(Qt::white));
    EXPECT_EQ(At(shown, 300, 50), Rgb(kLogoColour));
    EXPECT_EQ(At(shown, 520, 298), Rgb(kBearColour)); // the bear's lower part, below the stored maximum

    // The version line lies over the bottom of the logo.
    EXPECT_EQ(about->StaticText2()->Widget()->parentWidget(), about->Canvas1()->Widget());
    // Relative to the logo canvas: top 185 plus height 20 is 205, the logo's height, so the line's
    // bottom meets the logo's bottom edge.
    EXPECT_EQ(about->StaticText2()->Widget()->geometry(), QRect(0, 185, 300, 20));
}

TEST_F(AboutWindow, OpensWithAnEmptyAreaWhereAPictureIsMissing)
{
    struct Case {
        const char* missing;
        bool logoShown;
        bool bearShown;
    } cases[] = {{"Logo.bmp", false, true}, {"bear.pict", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Cleared for each case, so a picture read in the previous case is not reused.
        ResetResourceItemsForTesting();
        WritePictures();
        RemoveResource(c.missing);
        about = ::wAbout();
        EXPECT_TRUE(about->TopWidget()->isVisible());
        EXPECT_EQ(about->StaticText2()->Text(), "v1.0 for Linux");
        EXPECT_EQ(bool(about->Canvas1()->Backdrop()), c.logoShown);
        EXPECT_EQ(bool(about->Canvas2()->Backdrop()), c.bearShown);
        // A missing picture leaves its canvas white at a point that lies inside the picture when
        // it is there.
        EXPECT_EQ(At(about->Canvas1()->Shown(), 200, 50), c.logoShown ? Rgb(kLogoColour) : Rgb(Qt::white));
        EXPECT_EQ(At(about->Canvas2()->Shown(), 50, 50), c.bearShown ? Rgb(kBearColour) : Rgb(Qt::white));
        about->Close();
    }
    // Neither missing picture raised a message.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AboutWindow, AMissingLogoIsLookedForAgainWhenTheWindowIsMadeAnew)
{
    RemoveResource("Logo.bmp");
    about = ::wAbout();
    EXPECT_FALSE(about->Canvas1()->Backdrop());
    about->Close();

    // Written only after the first window has closed; the new window finds it, so an absent logo
    // is not remembered.
    WritePicture("Logo.bmp", 484, 205, kLogoColour);
    about = ::wAbout();
    ASSERT_TRUE(about->Canvas1()->Backdrop());
    EXPECT_EQ(At(about->Canvas1()->Shown(), 200, 50), Rgb(kLogoColour));
}

TEST_F(AboutWindow, TheLinkShowsAFingerAndOpensTheProductPageOnce)
{
    about = ::wAbout();
    auto link = about->StaticText4();
    Enter(link);
    EXPECT_EQ(link->Widget()->cursor().shape(), Qt::PointingHandCursor);
    Leave(link);
    EXPECT_EQ(link->Widget()->cursor().shape(), Qt::ArrowCursor);

    QTest::mousePress(link->Widget(), Qt::LeftButton, {}, QPoint(4, 4));
    // Released far outside the label, yet the page opens once, so where the button is released
    // plays no part.
    QTest::mouseRelease(link->Widget(), Qt::LeftButton, {}, QPoint(-40, -300)); // released elsewhere
    EXPECT_EQ(browser->opened, std::vector<std::string>{kProductPage});

    // The other labels are not links.
    Click(about->StaticText1(), 4, 4);
    Click(about->StaticText2(), 4, 4);
    // Clicks on the other labels left the list at the one page the link opened.
    EXPECT_EQ(browser->opened.size(), 1u);
}
