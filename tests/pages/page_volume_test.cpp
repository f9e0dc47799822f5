// Checks every page of the shipped page volume the way the colouring window will use it: the
// outline picture must split into closed regions that a fill can never leak out of, and the
// numbers picture must put exactly one readable number well inside each region.
#include "RegionLabels.h"
#include "support/ShippedPages.h"

#include <gtest/gtest.h>

#include <QImage>

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using pagetest::Labels;

// Every page is taken to be 800 by 600; SetUp asserts both sizes before any pixel is indexed with
// these constants.
const std::string kVolumePath = shipped::VolumePath();
constexpr int kWidth = 800, kHeight = 600;

// All entry names of the volume.
std::set<std::string> VolumeEntryNames()
{
    std::set<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(kVolumePath.c_str(), ZIP_RDONLY, &error);
    // If the volume cannot be opened, the set comes back empty, so the entry test fails on the
    // comparison instead of crashing.
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    zip_close(archive);
    return names;
}

// True only when every pixel has equal red, green and blue. GreyValues relies on this, because it
// reads the red channel alone.
bool IsGrey(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qRed(line[x]) != qGreen(line[x]) || qRed(line[x]) != qBlue(line[x]))
                return false;
    }
    return true;
}

struct Box {
    // Starts inverted, with left beyond right, so the first Add sets all four edges. For example,
    // Add(5,7) gives left = right = 5 and Width() = 1. Width and Height mean nothing before the
    // first Add.
    int left = kWidth, top = kHeight, right = -1, bottom = -1; // inclusive
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

std::string PageName(int page) { return "p" + std::to_string(page) + ".bmp"; }
std::string NumbersName(int page) { return "p" + std::to_string(page) + "n.bmp"; }

TEST(PageVolume, HoldsExactlyTheTwoHundredPageEntries)
{
    std::set<std::string> expected;
    // Pages 1 to 100, each with an outline and a numbers picture, make 200 names; both extra
    // entries and missing ones fail the set comparison.
    for (int page = 1; page <= 100; ++page) {
        expected.insert(PageName(page));
        expected.insert(NumbersName(page));
    }
    EXPECT_EQ(VolumeEntryNames(), expected);
}

TEST(PageVolume, StaysUnderEightMegabytes)
{
    ASSERT_TRUE(std::filesystem::exists(kVolumePath));
    // 8 * 1024 * 1024 is 8,388,608 bytes.
    EXPECT_LT(std::filesystem::file_size(kVolumePath), 8u * 1024 * 1024);
}

class Page : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        outlineImage = shipped::Page(GetParam());
        numbersImage = shipped::Numbers(GetParam());
        ASSERT_FALSE(outlineImage.isNull()) << PageName(GetParam()) << " does not decode";
        ASSERT_FALSE(numbersImage.isNull()) << NumbersName(GetParam()) << " does not decode";
        ASSERT_EQ(outlineImage.size(), QSize(kWidth, kHeight));
        ASSERT_EQ(numbersImage.size(), QSize(kWidth, kHeight));
        outline = pagetest::GreyValues(outlineImage);
        numbers = pagetest::GreyValues(numbersImage);
        std::vector<bool> open(outline.size());
        for (size_t i = 0; i < outline.size(); ++i)
            open[i] = outline[i] != 0;
        regions = pagetest::LabelComponents(open, kWidth, kHeight, 8);
        // Labelling with and without corner joins lets RegionsAreClosedAndLargeEnough catch
        // regions that touch only diagonally. Two such regions merge under 8-connectivity but stay
        // apart under 4, so the two counts would differ.
        edgeRegions = pagetest::LabelComponents(open, kWidth, kHeight, 4);
    }

    int Outline(int x, int y) const { return outline[static_cast<size_t>(y) * kWidth + x]; }

    QImage outlineImage, numbersImage;
    std::vector<int> outline, numbers;
    Labels regions;     // white components, joined across corners
    Labels edgeRegions; // white components, joined across edges only
};

TEST_P(Page, PicturesAreGrey)
{
    EXPECT_TRUE(IsGrey(outlineImage));
    EXPECT_TRUE(IsGrey(numbersImage));
}

// Grey pixels only smooth the edges of lines: each lies next to the pure black core.
TEST_P(Page, GreyOnlyAtLineEdges)
{
    int stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int v = Outline(x, y);
            if (v == 0 || v == 255)
                continue;
            // Looks for pure black within a 5 by 5 window centred on the grey pixel, clipped at
            // the page edges.
            bool nearBlack = false;
            for (int dy = -2; dy <= 2 && !nearBlack; ++dy)
                for (int dx = -2; dx <= 2 && !nearBlack; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    nearBlack = nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight && Outline(nx, ny) == 0;
                }
            if (!nearBlack)
                ++stray;
        }
    EXPECT_EQ(stray, 0);
}

TEST_P(Page, RegionsAreClosedAndLargeEnough)
{
    // A fill that crosses corners finds the same regions as one that does not.
    EXPECT_EQ(regions.count, edgeRegions.count);
    // Each page must have 4 to 15 regions, each of at least 150 pixels.
    EXPECT_GE(regions.count, 4);
    EXPECT_LE(regions.count, 15);
    for (int r = 1; r <= regions.count; ++r)
        EXPECT_GE(regions.area[r], 150) << "region " << r;
    // The frame is black all round, so no region runs off the page.
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(Outline(x, 0), 0);
        EXPECT_EQ(Outline(x, kHeight - 1), 0);
    }
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(Outline(0, y), 0);
        EXPECT_EQ(Outline(kWidth - 1, y), 0);
    }
}

// Between two regions lies pure black at least 3 pixels thick, in every direction.
TEST_P(Page, BlackCoreSeparatesRegions)
{
    constexpr int kCore = 3;
    int thinSpots = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int own = regions.At(x, y);
            if (!own)
                continue;
            // Any pixel of a different region within 3 pixels on both axes, so at a distance
            // max(|dx|,|dy|) of 3 or less, counts as a thin spot. Each offending pair is counted
            // from both sides.
            for (int dy = -kCore; dy <= kCore; ++dy)
                for (int dx = -kCore; dx <= kCore; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight)
                        continue;
                    const int other = regions.At(nx, ny);
                    if (other && other != own)
                        ++thinSpots;
                }
        }
    EXPECT_EQ(thinSpots, 0);
}

TEST_P(Page, EveryRegionHasOneNumberWellInside)
{
    constexpr int kClearance = 3;
    std::vector<bool> ink(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        ink[i] = numbers[i] < 255;
    const Labels glyphs = pagetest::LabelComponents(ink, kWidth, kHeight, 8);
    std::vector<Box> glyphBox(glyphs.count + 1);
    // Starts at 255 so that the minimum over a glyph's pixels leaves its darkest ink; a dark digit
    // must reach 40 or below.
    std::vector<int> darkest(glyphs.count + 1, 255);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (const int g = glyphs.At(x, y)) {
                glyphBox[g].Add(x, y);
                darkest[g] = std::min(darkest[g], numbers[static_cast<size_t>(y) * kWidth + x]);
            }

    // Each glyph (one digit) lies on pure white of one region, with white to spare round it.
    std::map<int, std::vector<int>> glyphsOfRegion;
    for (int g = 1; g <= glyphs.count; ++g) {
        const Box& b = glyphBox[g];
        EXPECT_LE(darkest[g], 40) << "digit at " << b.left << "," << b.top << " is not dark";
        EXPECT_GE(b.Height(), 9) << "digit at " << b.left << "," << b.top << " too small to read";
        EXPECT_LE(b.Height(), 24) << "digit at " << b.left << "," << b.top;
        std::set<int> under;
        bool clear = true;
        // Scans the glyph's box grown by 3 pixels on every side. A pixel that is off the page or
        // not pure white in the outline clears clear and is left out of under.
        for (int y = b.top - kClearance; y <= b.bottom + kClearance; ++y)
            for (int x = b.left - kClearance; x <= b.right + kClearance; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || Outline(x, y) != 255) {
                    clear = false;
                    continue;
                }
                under.insert(regions.At(x, y));
            }
        EXPECT_TRUE(clear) << "digit at " << b.left << "," << b.top << " touches a line";
        // under holds the region numbers of the white pixels around the glyph. If none of them
        // were white, under is empty and this assert stops the test before under.begin() is
        // dereferenced.
        ASSERT_EQ(under.size(), 1u) << "digit at " << b.left << "," << b.top << " spans regions";
        glyphsOfRegion[*under.begin()].push_back(g);
    }

    // The digits of one number sit side by side; a region holds exactly one number.
    for (int r = 1; r <= regions.count; ++r) {
        const auto found = glyphsOfRegion.find(r);
        ASSERT_NE(found, glyphsOfRegion.end()) << "region " << r << " has no number";
        std::vector<int> list = found->second;
        // A region with three or more glyphs fails here, before the pair check.
        ASSERT_LE(list.size(), 2u) << "region " << r << " holds " << list.size() << " digits";
        if (list.size() == 2) {
            const Box& a = glyphBox[list[0]];
            const Box& b = glyphBox[list[1]];
            // The gap is the blank run between the two boxes plus one: boxes spanning 100..107 and
            // 110..117 give 110 - 107 = 3, with two blank columns between them. Overlapping boxes
            // give zero or less.
            const int gap = std::max(a.left, b.left) - std::min(a.right, b.right);
            const bool sameLine = std::abs(a.top - b.top) <= 2 && std::abs(a.bottom - b.bottom) <= 2;
            EXPECT_TRUE(sameLine && gap <= 6) << "region " << r << " holds two numbers";
        }
    }
}

// Range is half-open, so 1 to 101 yields pages 1 through 100, and each test is named pN after its
// page.
INSTANTIATE_TEST_SUITE_P(AllPages, Page, ::testing::Range(1, 101),
                         [](const ::testing::TestParamInfo<int>& info) { return "p" + std::to_string(info.param); });

} // namespace
