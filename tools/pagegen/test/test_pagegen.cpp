// The page generator's core on a small fixture drawing: a square, yellow on the left and red on
// the right with no stroke between the halves, a green circle in the yellow half, and a black
// dot in the red half. The page must give four regions: sky, yellow, red and green.
#include "DigitRenderer.h"
#include "GreyBmp.h"
#include "OpenMojiPackage.h"
#include "PageBuilder.h"
#include "PageVolume.h"
#include "Swatches.h"
#include "SvgRenderer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <map>
#include <set>

namespace {

using namespace pagegen;

const std::string kFixture = ReadFile(std::string(PAGEGEN_TEST_DIR) + "/fixture.svg");

const Page& FixturePage()
{
    static const DigitRenderer digits;
    static const Page page = BuildPage(kFixture, digits);
    return page;
}

// The fixture's drawing is 54 x 42 units including its stroke, centred; it is scaled to fit
// 740 x 530, so one unit is 530 / 42 page pixels and unit 36 lies on the page's centre line.
cv::Point PagePoint(double ux, double uy)
{
    const double scale = 530.0 / 42.0;
    return {static_cast<int>(std::lround(400 + (ux - 36) * scale)), static_cast<int>(std::lround(300 + (uy - 36) * scale))};
}

int RegionAt(const Page& page, cv::Point p) { return page.regionMap.at<int>(p); }

TEST(PageBuilder, FixtureGivesFourRegionsInTheirSuggestedColours)
{
    const Page& page = FixturePage();
    ASSERT_EQ(page.regions.size(), 4u);
    const std::map<std::string, std::pair<cv::Point, int>> expected = {
        {"sky", {{40, 40}, kSkySwatch}},
        {"yellow half", {PagePoint(14, 20), 5}},
        {"red half", {PagePoint(56, 50), 1}},
        {"green circle", {PagePoint(23, 36), 7}},
    };
    std::set<int> seen;
    for (const auto& [name, where] : expected) {
        const int region = RegionAt(page, where.first);
        ASSERT_GT(region, 0) << name << " lies on a line";
        EXPECT_EQ(page.regions[region - 1].swatch, where.second) << name;
        seen.insert(region);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(PageBuilder, GroundRunsUnderTheDrawingOverTheBackgroundOnly)
{
    static const DigitRenderer digits;
    PageOptions options;
    options.groundSwatch = 18;
    const Page page = BuildPage(kFixture, digits, options);
    ASSERT_EQ(page.regions.size(), 5u);
    const int ground = page.regionMap.at<int>(580, 400), sky = page.regionMap.at<int>(20, 400);
    ASSERT_GT(ground, 0);
    ASSERT_GT(sky, 0);
    EXPECT_NE(ground, sky);
    EXPECT_EQ(page.regions[ground - 1].swatch, 18);
    EXPECT_EQ(page.regions[sky - 1].swatch, kSkySwatch);
    // The drawing stands on the ground: the bottom of its box is the ground line, and the
    // ground line reaches the frame on both sides but does not cross the drawing.
    const Region& groundRegion = page.regions[ground - 1];
    EXPECT_NEAR(groundRegion.box.y, 35 + 470, 8);
    const int above = groundRegion.box.y - 20;
    EXPECT_EQ(page.regionMap.at<int>(above, 30), sky);
    EXPECT_EQ(page.regionMap.at<int>(above, 770), sky);
    const int drawing = page.regionMap.at<int>(above, 380);
    EXPECT_TRUE(drawing != 0 && drawing != sky && drawing != ground) << "the drawing reaches down to the ground";
}

TEST(PageBuilder, SkyAvoidsAColourTheDrawingUses)
{
    // With the yellow half light blue instead, the sky takes cream (6).
    std::string svg = kFixture;
    svg.replace(svg.find("#fcea2b"), 7, "#92d3f5");
    static const DigitRenderer digits;
    const Page page = BuildPage(svg, digits);
    ASSERT_EQ(page.regions.size(), 4u);
    EXPECT_EQ(page.regions[page.regionMap.at<int>(40, 40) - 1].swatch, 6);
    EXPECT_EQ(page.regions[page.regionMap.at<int>(PagePoint(14, 20)) - 1].swatch, kSkySwatch);
}

TEST(PageBuilder, ColourBorderWithoutStrokeBecomesAnEvenLine)
{
    // Along the middle row, the border between the halves is a black line with a pure black
    // core a few pixels wide and grey edges on both sides.
    const Page& page = FixturePage();
    const cv::Mat row = page.outline.row(PagePoint(36, 28).y);
    int firstBlack = -1, lastBlack = -1;
    for (int x = 380; x <= 420; ++x)
        if (row.at<uchar>(x) == 0) {
            if (firstBlack < 0)
                firstBlack = x;
            lastBlack = x;
        }
    ASSERT_GE(firstBlack, 0);
    const int core = lastBlack - firstBlack + 1;
    EXPECT_GE(core, 4);
    EXPECT_LE(core, 8);
    for (int x = firstBlack; x <= lastBlack; ++x)
        EXPECT_EQ(row.at<uchar>(x), 0) << "core has a gap at " << x;
    const int left = row.at<uchar>(firstBlack - 1), right = row.at<uchar>(lastBlack + 1);
    EXPECT_TRUE(left > 0 && left < 255) << left;
    EXPECT_TRUE(right > 0 && right < 255) << right;
    EXPECT_EQ(row.at<uchar>(firstBlack - 3), 255);
    EXPECT_EQ(row.at<uchar>(lastBlack + 3), 255);
}

TEST(PageBuilder, SmallClosedDotTurnsBlack)
{
    const Page& page = FixturePage();
    EXPECT_EQ(page.outline.at<uchar>(PagePoint(50, 26)), 0);
    EXPECT_EQ(RegionAt(page, PagePoint(50, 26)), 0);
}

TEST(PageBuilder, EachRegionCarriesItsOwnNumberWithClearance)
{
    const Page& page = FixturePage();
    for (size_t i = 0; i < page.regions.size(); ++i) {
        const Region& region = page.regions[i];
        cv::Rect around = region.numberBox;
        around -= cv::Point(4, 4);
        around += cv::Size(8, 8);
        for (int y = around.y; y < around.br().y; ++y)
            for (int x = around.x; x < around.br().x; ++x) {
                ASSERT_EQ(page.regionMap.at<int>(y, x), static_cast<int>(i) + 1) << "region " << i;
                ASSERT_EQ(page.outline.at<uchar>(y, x), 255) << "region " << i;
            }
        double darkest = 255;
        cv::minMaxLoc(page.numbers(region.numberBox), &darkest);
        EXPECT_LT(darkest, 40) << "region " << i;
        EXPECT_GE(region.numberBox.height, 11);
    }
    // Nothing else is drawn on the numbers picture.
    cv::Mat ink = page.numbers < 255;
    for (const Region& region : page.regions)
        ink(region.numberBox).setTo(0);
    EXPECT_EQ(cv::countNonZero(ink), 0);
}

TEST(PageBuilder, SameDrawingGivesSameBytes)
{
    const DigitRenderer digits;
    const Page again = BuildPage(kFixture, digits);
    EXPECT_EQ(EncodeGreyBmp(again.outline), EncodeGreyBmp(FixturePage().outline));
    EXPECT_EQ(EncodeGreyBmp(again.numbers), EncodeGreyBmp(FixturePage().numbers));

    const auto folder = std::filesystem::temp_directory_path() / "pagegen-test";
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::string, std::string>> entries = {{"p1.bmp", EncodeGreyBmp(again.outline)},
                                                                      {"p1n.bmp", EncodeGreyBmp(again.numbers)}};
    WriteVolume((folder / "a.zip").string(), entries);
    WriteVolume((folder / "b.zip").string(), entries);
    EXPECT_EQ(ReadFile((folder / "a.zip").string()), ReadFile((folder / "b.zip").string()));
    std::filesystem::remove_all(folder);
}

TEST(GreyBmp, DecodesToTheSamePixels)
{
    cv::Mat grey(3, 5, CV_8U);
    for (int i = 0; i < 15; ++i)
        grey.at<uchar>(i / 5, i % 5) = static_cast<uchar>(i * 17);
    const std::string bytes = EncodeGreyBmp(grey);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP");
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.depth(), 8);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(qGray(image.pixel(i % 5, i / 5)), i * 17);
}

TEST(Swatches, ColoursMapToTheNearestSwatch)
{
    const struct {
        Rgb colour;
        int swatch;
    } cases[] = {
        {{0xea, 0x5a, 0x47}, 1},   // OpenMoji red
        {{0x5c, 0x9e, 0x31}, 7},   // OpenMoji green
        {{0xf4, 0xaa, 0x41}, 4},   // OpenMoji orange: the palette has no orange
        {{0xff, 0xff, 0xff}, 16},
        {{0x3f, 0x3f, 0x3f}, 19},
        {{250, 250, 5}, 5},        // not in OpenMoji's palette: nearest by CIEDE2000
        {{20, 20, 160}, 10},
        {{130, 130, 130}, 20},
        {{150, 100, 10}, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwatchFor(c.colour), c.swatch) << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
    // A muted olive lies nearest a grey, yet a colour never becomes grey.
    const int olive = SwatchFor({120, 112, 70});
    EXPECT_TRUE(olive != 15 && olive != 16 && olive != 19 && olive != 20) << olive;
    EXPECT_NEAR(DeltaE2000({255, 0, 0}, {255, 0, 0}), 0.0, 1e-9);
    EXPECT_GT(DeltaE2000({255, 0, 0}, {0, 0, 255}), 50.0);
}

TEST(SvgLayers, EachLayerDrawsOnlyItsGroups)
{
    const auto alphaAt = [](const std::string& svg, cv::Point2d unit) {
        const cv::Mat image = RenderSvg(svg, {72, 72}, {0, 0}, 1.0);
        return static_cast<int>(image.at<cv::Vec4b>(static_cast<int>(unit.y), static_cast<int>(unit.x))[3]);
    };
    const cv::Point2d fillOnly(14, 40), strokeOnly(10, 40);
    EXPECT_EQ(alphaAt(SvgForLayer(kFixture, SvgLayer::Fills), fillOnly), 255);
    EXPECT_EQ(alphaAt(SvgForLayer(kFixture, SvgLayer::Lines), fillOnly), 0);
    EXPECT_GT(alphaAt(SvgForLayer(kFixture, SvgLayer::Lines), strokeOnly), 128);
    const cv::Rect2d box = DrawnBox(kFixture);
    EXPECT_NEAR(box.x, 9, 0.2);
    EXPECT_NEAR(box.width, 54, 0.3);
}

TEST(PlaceBox, FindsTheMostInteriorPlaceOrNone)
{
    cv::Mat usable(60, 100, CV_8U, cv::Scalar(255));
    cv::Point topLeft;
    ASSERT_TRUE(PlaceBox(usable, {20, 14}, 4, 45, {50, 30}, topLeft));
    EXPECT_NEAR(topLeft.x + 10, 50, 1);
    EXPECT_NEAR(topLeft.y + 7, 30, 1);
    EXPECT_FALSE(PlaceBox(usable(cv::Rect(0, 0, 27, 60)), {20, 14}, 4, 45, {10, 30}, topLeft));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
