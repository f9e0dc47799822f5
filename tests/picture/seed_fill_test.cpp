// Seed fill on small pages drawn as text maps, on full 800 x 600 pages with anti-aliased outlines,
// and on the shipped pages refilled with every colour of the palette and of the colour keys.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classlib/picture/SeedFill.h"
#include "support/ShippedPages.h"

namespace {

using classlib::SeedFill;

// Text maps: '#' pure black, '.' white, letters for colours, digits 1-9 for greys 25 to 225 and 'e'
// for grey 243 (the anti-aliased edge of a black line on white).
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00,
                        kBlue = 0x0000FF, kYellow = 0xFFFF00, kDark = 0x0A0A0A, kNavy = 0x000099;

std::uint32_t Grey(int level) { return std::uint32_t(level) * 0x010101u; }

std::uint32_t ColourOf(char c)
{
    switch (c) {
    case '#': return kBlack;
    case '.': return kWhite;
    case 'R': return kRed;
    case 'G': return kGreen;
    case 'B': return kBlue;
    case 'Y': return kYellow;
    case 'D': return kDark;
    case 'e': return Grey(243);
    default: return (c >= '1' && c <= '9') ? Grey((c - '0') * 25) : 0x123456;
    }
}

char CharOf(std::uint32_t rgb)
{
    for (char c : std::string("#.RGBYD123456789e"))
        if (ColourOf(c) == rgb)
            return c;
    return '?';
}

// A shade may stray from its exact mix by one level (rounding, or a neighbouring value where the
// nearest one is taken by another level).
constexpr double kOneLevel = 1.001;

int Red(std::uint32_t v) { return int((v >> 16) & 0xFF); }
int Green(std::uint32_t v) { return int((v >> 8) & 0xFF); }
int Blue(std::uint32_t v) { return int(v & 0xFF); }

// A page whose rows are wider than the picture, so that a fill running past a row's end shows.
struct Page {
    static constexpr int kPadding = 3;
    static constexpr std::uint32_t kPad = 0xFF5A5A5A;

    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    std::vector<std::uint32_t> pixels;

    Page(int w, int h, std::uint32_t rgb = kWhite) : width(w), height(h), stride(w + kPadding)
    {
        pixels.assign(std::size_t(stride) * std::size_t(h), kPad);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, rgb);
    }
    explicit Page(const std::vector<std::string>& rows) : Page(int(rows.at(0).size()), int(rows.size()))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, ColourOf(rows[std::size_t(y)].at(std::size_t(x))));
    }

    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y * stride + x)] & 0xFFFFFF; }
    void Set(int x, int y, std::uint32_t rgb) { pixels[std::size_t(y * stride + x)] = 0xFF000000 | rgb; }
    void Fill(int x, int y, std::uint32_t rgb) { SeedFill(pixels.data(), width, height, stride, x, y, rgb); }

    std::vector<std::string> Text() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += CharOf(At(x, y));
            rows.push_back(row);
        }
        return rows;
    }
    bool PaddingAndAlphaIntact() const
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stride; ++x) {
                const std::uint32_t p = pixels[std::size_t(y * stride + x)];
                if (x >= width ? p != kPad : (p >> 24) != 0xFF)
                    return false;
            }
        return true;
    }
};

std::string Joined(const std::vector<std::string>& rows)
{
    std::string text = "\n";
    for (const auto& row : rows)
        text += row + "\n";
    return text;
}

// --- Plain pages: table of cases -------------------------------------------------------------

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    std::uint32_t rgb;
    std::vector<std::string> after;
};

class PlainFill : public testing::TestWithParam<FillCase> {};

TEST_P(PlainFill, FillsExactlyTheRegion)
{
    const FillCase& c = GetParam();
    Page page(c.before);
    page.Fill(c.x, c.y, c.rgb);
    EXPECT_EQ(Joined(page.Text()), Joined(c.after));
    EXPECT_TRUE(page.PaddingAndAlphaIntact());
}

const FillCase kPlainCases[] = {
    {"RegionBoundedByBlack",
        {"..#...",
         "..#...",
         "###...",
         "......"},
        0, 0, kRed,
        {"RR#...",
         "RR#...",
         "###...",
         "......"}},
    {"OuterRegionAroundAnInnerOne",
        {".......",
         ".#####.",
         ".#...#.",
         ".#####.",
         "......."},
        6, 4, kBlue,
        {"BBBBBBB",
         "B#####B",
         "B#...#B",
         "B#####B",
         "BBBBBBB"}},
    {"OnePixelLineIsNotCrossed",
        {"...#...",
         "...#...",
         "...#...",
         "...#..."},
        1, 2, kGreen,
        {"GGG#...",
         "GGG#...",
         "GGG#...",
         "GGG#..."}},
    {"DiagonalGapDoesNotLeak",
        {"...#....",
         "..#.....",
         ".#......",
         "#......."},
        0, 0, kRed,
        {"RRR#....",
         "RR#.....",
         "R#......",
         "#......."}},
    {"RegionTouchingTheBorderOnAllSides",
        {"......",
         "......",
         "......"},
        5, 2, kYellow,
        {"YYYYYY",
         "YYYYYY",
         "YYYYYY"}},
    {"OneColourRegionRefilled",
        {"RR#BB",
         "RR#BB",
         "RR#BB"},
        4, 1, kRed,
        {"RR#RR",
         "RR#RR",
         "RR#RR"}},
    {"UTurnsAndPocketsFromBelow",
        {"#.#.#.#",
         "#.#.#.#",
         "#.#.#.#",
         "#.....#",
         "#######"},
        3, 3, kGreen,
        {"#G#G#G#",
         "#G#G#G#",
         "#G#G#G#",
         "#GGGGG#",
         "#######"}},
    {"PocketsOpeningUpwardsAndDownwards",
        {".#...#.",
         ".#.#.#.",
         "...#...",
         "####.##",
         "......."},
        0, 0, kBlue,
        {"B#BBB#B",
         "B#B#B#B",
         "BBB#BBB",
         "####B##",
         "BBBBBBB"}},
    {"FillWithBlackJoinsTheOutline",
        {"..#..",
         "..#.."},
        4, 0, kBlack,
        {"..###",
         "..###"}},
    {"SeedOnBlackDoesNothing",
        {"..#..",
         "..#.."},
        2, 1, kRed,
        {"..#..",
         "..#.."}},
    {"SeedLeftOfThePageDoesNothing", {"...", "..."}, -1, 0, kRed, {"...", "..."}},
    {"SeedAboveThePageDoesNothing", {"...", "..."}, 0, -1, kRed, {"...", "..."}},
    {"SeedAtWidthDoesNothing", {"...", "..."}, 3, 0, kRed, {"...", "..."}},
    {"SeedAtHeightDoesNothing", {"...", "..."}, 0, 2, kRed, {"...", "..."}},
    {"FillWithTheRegionsOwnColourChangesNothing",
        {"RR#..",
         "RR#.."},
        0, 0, kRed,
        {"RR#..",
         "RR#.."}},
    {"AnotherColourIsNotTaken",
        {".....",
         ".GG..",
         "....."},
        4, 2, kBlue,
        {"BBBBB",
         "BGGBB",
         "BBBBB"}},
    {"AnotherColourBoundsTheRegion",
        {"..G..",
         ".GGG.",
         "..G.."},
        0, 0, kBlue,
        {"BBG..",
         "BGGG.",
         "BBG.."}},
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(SeedFill, PlainFill, testing::ValuesIn(kPlainCases),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// --- Anti-aliased edges ----------------------------------------------------------------------

// A white region left of a line with a black core three pixels wide and grey edges on both sides:
// 225, 125 and 25 on the left (10 %, 51 % and 90 % of the way to black), 75 on the right.
const std::vector<std::string> kEdgedLine = {
    "...951###3..",
    "...951###3..",
    "....95###3..",
    "....95###3..",
};

TEST(SeedFillEdges, ShadesAreRetintedInProportionToTheNewColour)
{
    struct Case {
        std::uint32_t rgb;
        std::uint32_t shade225, shade125, shade25;
    };
    // Red and white have a value for every level, so the mixes are exact.
    const Case cases[] = {
        {kRed, 0xE10000, 0x7D0000, 0x190000},
        {kBlue, 0x0000E1, 0x00007D, 0x000019},
        {kYellow, 0xE1E100, 0x7D7D00, 0x191900},
    };
    for (const Case& c : cases) {
        Page page(kEdgedLine);
        page.Fill(0, 0, c.rgb);
        SCOPED_TRACE(Joined(page.Text()));
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(page.At(0, y), c.rgb);
            const int edge = y < 2 ? 3 : 4; // column of the 225 grey
            EXPECT_EQ(page.At(edge, y), c.shade225);
            EXPECT_EQ(page.At(edge + 1, y), c.shade125);
            if (y < 2) {
                EXPECT_EQ(page.At(edge + 2, y), c.shade25);
            }
            EXPECT_EQ(page.At(9, y), Grey(75)) << "the other side of the black core is untouched";
            EXPECT_EQ(page.At(11, y), kWhite);
        }
    }
}

TEST(SeedFillEdges, MixOfAnyColourStaysWithinALevelOfTheExactMix)
{
    const std::uint32_t colours[] = {0xFF6699, kNavy, 0x996600, 0x66FFFF, 0x808080, 0xFAFAFA};
    for (std::uint32_t rgb : colours) {
        Page page(std::vector<std::string>{"..987654321#"});
        page.Fill(0, 0, rgb);
        for (int x = 2; x < 11; ++x) {
            const double k = (25.0 * (11 - x)) / 255.0;
            const std::uint32_t v = page.At(x, 0);
            EXPECT_NEAR(Red(v), k * Red(rgb), kOneLevel) << std::hex << rgb << " x " << x;
            EXPECT_NEAR(Green(v), k * Green(rgb), kOneLevel) << std::hex << rgb << " x " << x;
            EXPECT_NEAR(Blue(v), k * Blue(rgb), kOneLevel) << std::hex << rgb << " x " << x;
        }
    }
}

TEST(SeedFillEdges, SeedOnAnEdgePixelFillsTheRegionItBorders)
{
    for (int x : {3, 4, 5}) {
        Page page(kEdgedLine);
        page.Fill(x, 1, kRed);
        EXPECT_EQ(page.At(0, 3), kRed) << "seed at " << x;
        EXPECT_EQ(page.At(4, 3), 0xE10000) << "seed at " << x;
        EXPECT_EQ(page.At(11, 0), kWhite) << "seed at " << x;
    }
    // A grey of the right side borders the right region only.
    Page page(kEdgedLine);
    page.Fill(9, 0, kGreen);
    EXPECT_EQ(page.At(11, 3), kGreen);
    EXPECT_EQ(page.At(9, 3), 0x004B00);
    EXPECT_EQ(page.At(0, 0), kWhite);
    EXPECT_EQ(page.At(3, 0), Grey(225));
}

TEST(SeedFillEdges, ShadesWithoutBlackDoNotStopTheFill)
{
    // A grey stroke with no black core is part of the region; only pure black bounds it.
    Page page(std::vector<std::string>{
        "..5..#..",
        "..5..#..",
        "..5..#..",
    });
    page.Fill(0, 0, kBlue);
    EXPECT_EQ(page.At(4, 2), kBlue);
    EXPECT_EQ(page.At(2, 1), 0x00007D);
    EXPECT_EQ(page.At(7, 0), kWhite);
}

void ExpectSamePageWithin(const Page& actual, const Page& expected, int levels, const std::string& what)
{
    int worst = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const std::uint32_t a = actual.At(x, y), e = expected.At(x, y);
            worst = std::max({worst, std::abs(Red(a) - Red(e)), std::abs(Green(a) - Green(e)), std::abs(Blue(a) - Blue(e))});
            EXPECT_EQ(a == kBlack, e == kBlack) << what << " at " << x << "," << y;
        }
    EXPECT_LE(worst, levels) << what;
}

TEST(SeedFillEdges, RefillingLeavesTheSameEdgeAsAFreshFill)
{
    // Light, mid, saturated and the darkest palette colour in between: the edge must come back.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> between;
        std::uint32_t last;
        int levels; // largest difference per channel from a fresh fill with `last`
    };
    const Case cases[] = {
        {"red and back to white", {kRed}, kWhite, 0},
        {"navy to yellow", {kNavy}, kYellow, 1},
        {"from the darkest colour to white", {kDark}, kWhite, 1},
        {"from the darkest colour to pink", {kDark}, 0xFF6699, 1},
        {"through dark colours", {kDark, 0x0A0A3C, 0x0F0A0A, kDark}, 0x66FFFF, 2},
        {"twenty fills", {kRed, kDark, kYellow, kNavy, kDark, 0x808080, kGreen, kDark, 0xFAFAFA, kDark,
                             0x996600, kBlue, kDark, 0x66FFFF, kRed, kDark, 0x0A0A0B, 0x0B0A0A, kDark},
            kWhite, 2},
    };
    const std::vector<std::string> start = {
        "..987654321###123456789..",
        "...98765432###23456789...",
        "....9876543###3456789....",
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> colours = c.between;
        colours.push_back(c.last);
        // Fill each side; the right side is seeded on an edge pixel.
        Page refilled(start);
        for (std::uint32_t rgb : colours) {
            refilled.Fill(0, 0, rgb);
            refilled.Fill(18, 1, rgb);
        }
        Page fresh(start);
        fresh.Fill(0, 0, c.last);
        fresh.Fill(18, 1, c.last);
        ExpectSamePageWithin(refilled, fresh, c.levels, c.name);
    }
}

TEST(SeedFillEdges, RegionFilledWithTheDarkestColourFillsAgain)
{
    Page page(kEdgedLine);
    page.Fill(0, 0, kDark);
    EXPECT_EQ(page.At(0, 0), kDark);
    for (int x = 3; x <= 5; ++x)
        EXPECT_NE(page.At(x, 0), kBlack) << "an edge pixel never turns into outline";
    page.Fill(1, 1, kWhite);
    EXPECT_EQ(Joined(page.Text()), Joined(kEdgedLine));
}

TEST(SeedFillEdges, NearBlackRegionRefillsAlikeFromTheEdgeAndFromAnyRowNearIt)
{
    // Grey 243 lies close to white: in RGB(10, 10, 10) its shade is a level brighter than the colour
    // itself, and the region must still be taken for RGB(10, 10, 10), not for that shade.
    std::vector<std::string> start = {"#########", "eeeeeeeee"};
    start.insert(start.end(), 8, ".........");
    for (int y = 1; y < int(start.size()); ++y) {
        Page page(start);
        page.Fill(4, 9, kDark);
        page.Fill(4, y, kRed);
        int edgeWrong = 0, insideWrong = 0;
        for (int x = 0; x < page.width; ++x) {
            const std::uint32_t edge = page.At(x, 1);
            edgeWrong += std::abs(Red(edge) - 243) > 1 || (edge & 0x00FFFF) != 0;
            for (int row = 2; row < page.height; ++row)
                insideWrong += page.At(x, row) != kRed;
        }
        EXPECT_EQ(edgeWrong, 0) << "seed " << y - 1 << " rows from the edge";
        EXPECT_EQ(insideWrong, 0) << "seed " << y - 1 << " rows from the edge: the inside is " << std::hex
                                  << page.At(0, 9);
    }
}

TEST(SeedFillEdges, FillWithAShadeOfTheRegionColourKeepsItsEdge)
{
    // Grey 125 is itself a shade of white: the fill must not take the pixels it has just written.
    Page page(kEdgedLine);
    page.Fill(0, 0, Grey(125));
    EXPECT_EQ(page.At(0, 0), Grey(125));
    EXPECT_NEAR(Red(page.At(3, 0)), 225 * 125 / 255.0, kOneLevel);
    EXPECT_NEAR(Red(page.At(4, 0)), 125 * 125 / 255.0, kOneLevel);
    page.Fill(0, 0, kWhite);
    EXPECT_EQ(Joined(page.Text()), Joined(kEdgedLine));

    // And the other way round: a dark region filled with white, whose shades include the old colour.
    Page dark(kEdgedLine);
    dark.Fill(0, 0, Grey(125));
    dark.Fill(0, 0, kRed);
    dark.Fill(0, 0, Grey(125));
    dark.Fill(0, 0, kWhite);
    EXPECT_EQ(Joined(dark.Text()), Joined(kEdgedLine));
}

// --- Larger pages ----------------------------------------------------------------------------

// The 4-connected pixels that are not pure black, reached from (x, y): the region with its edge.
std::vector<bool> ComponentOf(const Page& page, int x0, int y0)
{
    std::vector<bool> in(std::size_t(page.width * page.height), false);
    std::deque<std::pair<int, int>> queue{{x0, y0}};
    in[std::size_t(y0 * page.width + x0)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height || page.At(nx, ny) == kBlack
                || in[std::size_t(ny * page.width + nx)])
                continue;
            in[std::size_t(ny * page.width + nx)] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return in;
}

// Checks that the fill turned white into rgb and each grey g into g/255 of rgb inside the component
// of the seed, and changed nothing else.
void ExpectRegionFilled(const Page& before, const Page& after, int x0, int y0, std::uint32_t rgb)
{
    const std::vector<bool> in = ComponentOf(before, x0, y0);
    int wrong = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const std::uint32_t b = before.At(x, y), a = after.At(x, y);
            bool ok = true;
            if (!in[std::size_t(y * before.width + x)]) {
                ok = a == b;
            } else if (b == kWhite) {
                ok = a == rgb;
            } else {
                const double k = Red(b) / 255.0;
                ok = std::abs(Red(a) - k * Red(rgb)) <= kOneLevel && std::abs(Green(a) - k * Green(rgb)) <= kOneLevel
                    && std::abs(Blue(a) - k * Blue(rgb)) <= kOneLevel && a != kBlack;
            }
            if (!ok && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " was " << std::hex << b << " became " << a;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(after.PaddingAndAlphaIntact());
}

Page FromImage(const QImage& image)
{
    Page page(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            page.Set(x, y, image.pixel(x, y) & 0xFFFFFF);
    return page;
}

// A spiral corridor 3 pixels wide between walls 1 pixel wide, plain black on white.
Page SpiralPage(int size)
{
    Page page(size, size);
    int left = 0, top = 0, right = size - 1, bottom = size - 1;
    // Walls drawn as a square spiral, inwards, leaving a corridor of 3 between turns.
    for (int turn = 0; left + 4 <= right - 4 && top + 4 <= bottom - 4; ++turn) {
        switch (turn % 4) {
        case 0: // right along the top, then the corridor moves down
            for (int x = left; x <= right - 4; ++x) page.Set(x, top + 4, kBlack);
            top += 4;
            break;
        case 1:
            for (int y = top; y <= bottom - 4; ++y) page.Set(right - 4, y, kBlack);
            right -= 4;
            break;
        case 2:
            for (int x = right; x >= left + 4; --x) page.Set(x, bottom - 4, kBlack);
            bottom -= 4;
            break;
        case 3:
            for (int y = bottom; y >= top + 4; --y) page.Set(left + 4, y, kBlack);
            left += 4;
            break;
        }
    }
    return page;
}

TEST(SeedFillPages, SpiralCorridorIsFilledToItsEnd)
{
    const Page before = SpiralPage(61);
    Page after = before;
    after.Fill(0, 0, kRed);
    ExpectRegionFilled(before, after, 0, 0, kRed);
    // The corridor is one region: nothing white is left.
    int white = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            white += after.At(x, y) == kWhite;
    EXPECT_EQ(white, 0);
}

// An 800 x 600 page with anti-aliased outlines: a frame, circles, a wavy line and a star, drawn
// with pens 7 pixels wide, so that each line has a black core of at least 3 pixels.
QImage AntiAliasedPage()
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRect(QRectF(6.5, 6.5, 787, 587));
    painter.drawEllipse(QPointF(250.3, 260.7), 170.4, 140.2);
    painter.drawEllipse(QPointF(250.3, 260.7), 60.6, 80.1);
    QPainterPath wave;
    wave.moveTo(10, 480);
    for (int x = 10; x <= 790; x += 40)
        wave.quadTo(x + 20, 440 + (x % 80 == 10 ? 0 : 80), x + 40, 480);
    painter.drawPath(wave);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 50 : 120, a = i * 3.14159265 / 5;
        star << QPointF(600 + r * std::sin(a), 230 - r * std::cos(a));
    }
    painter.drawPolygon(star);
    painter.end();
    return image;
}

TEST(SeedFillPages, AntiAliasedPageRegionsAreFilledWithSmoothEdges)
{
    const Page before = FromImage(AntiAliasedPage());
    struct Seed {
        int x, y;
        std::uint32_t rgb;
    };
    // The ring between the circles, the inner circle, the star, the ground, the big background.
    const Seed seeds[] = {{250, 140, kRed}, {250, 260, kYellow}, {600, 230, kNavy}, {400, 560, kGreen}, {700, 420, 0xFF6699}};
    for (const Seed& s : seeds) {
        Page after = before;
        after.Fill(s.x, s.y, s.rgb);
        SCOPED_TRACE(testing::Message() << "seed " << s.x << "," << s.y);
        ExpectRegionFilled(before, after, s.x, s.y, s.rgb);
    }
}

TEST(SeedFillPages, AntiAliasedPageRefilledManyTimesMatchesAFreshFill)
{
    const Page start = FromImage(AntiAliasedPage());
    Page refilled = start;
    for (std::uint32_t rgb : std::vector<std::uint32_t>{kRed, kDark, 0x66FFFF, kDark, kNavy, 0xFAFAFA, kDark})
        refilled.Fill(700, 420, rgb);
    refilled.Fill(700, 420, kYellow);
    Page fresh = start;
    fresh.Fill(700, 420, kYellow);
    ExpectSamePageWithin(refilled, fresh, 2, "background refilled");
}

// --- Shipped pages -----------------------------------------------------------------------------

// The palette, swatch 1 to 20.
constexpr std::uint32_t kPalette[20] = {0xFF0000, 0xFF6699, 0xFFCCCC, 0xFFCC00, 0xFFFF00, 0xFFFFCC, 0x009900,
    0x00FF00, 0x66FF66, 0x000099, 0x0000FF, 0x66FFFF, 0x6666FF, 0x6600FF, 0x0A0A0A, 0xFFFFFF, 0x993300, 0x996600,
    0x444444, 0x888888};

// Every colour the colour keys reach from a swatch, the swatches' own left out: "d" takes 5 from each
// channel and holds it at 10 at least, "l" adds 5 and holds it at 255 at most.
std::vector<std::uint32_t> KeyedColours()
{
    std::set<std::uint32_t> colours;
    for (std::uint32_t swatch : kPalette)
        for (int step : {-5, 5}) {
            int r = Red(swatch), g = Green(swatch), b = Blue(swatch);
            for (int press = 0; press < 50; ++press) {
                auto move = [&](int& c) { c = step < 0 ? std::max(10, c + step) : std::min(255, c + step); };
                move(r);
                move(g);
                move(b);
                colours.insert(std::uint32_t(r << 16 | g << 8 | b));
            }
        }
    for (std::uint32_t swatch : kPalette)
        colours.erase(swatch);
    return {colours.begin(), colours.end()};
}

struct ShippedRegion {
    const char* name;
    int page;
    QPoint inside; // a white point of the region, near its outline
};

void PrintTo(const ShippedRegion& r, std::ostream* out) { *out << r.name; }

// Regions of shipped pages with much outline: anti-aliased curves, corners, narrow parts, marks inside.
const ShippedRegion kShippedRegions[] = {
    {"BearsMuzzle", 1, {372, 290}}, // just under the muzzle's top outline
    {"LadybirdsWing", 37, {280, 380}},
    {"CactusTrunk", 50, {390, 300}},
    {"CupcakesIcing", 100, {420, 250}},
};

// One region of a shipped page, cut out of it with the outline around it (a fill never leaves it),
// which keeps each of the many fills below small.
class ShippedPageRefill : public testing::TestWithParam<ShippedRegion> {
protected:
    void SetUp() override
    {
        const ShippedRegion& r = GetParam();
        const QImage page = shipped::Page(r.page);
        ASSERT_FALSE(page.isNull()) << "page " << r.page;
        const shipped::Region full(page, r.inside);
        ASSERT_TRUE(full.Inside(r.inside));
        QRect box;
        for (QPoint p : full.Pixels())
            box |= QRect(p, QSize(1, 1));
        box = box.adjusted(-2, -2, 2, 2) & page.rect();
        white = FromImage(page.copy(box));
        inside = r.inside - box.topLeft();
        region.emplace(page.copy(box), inside);
        ASSERT_EQ(region->Pixels().size(), full.Pixels().size());
    }

    // Seeds on the edge, 1 to 8 steps in from it (`perStep` of each), deep inside, and the point
    // of the table.
    void SpreadSeeds(int perStep)
    {
        seeds = region->Spread(0, perStep);
        for (int steps = 1; steps <= 8; ++steps)
            for (QPoint p : region->Spread(steps, perStep))
                seeds.push_back(p);
        seeds.push_back(region->Deepest());
        seeds.push_back(inside);
    }

    Page Filled(std::uint32_t rgb) const
    {
        Page page = white;
        page.Fill(inside.x(), inside.y(), rgb);
        return page;
    }

    // Refills the region of `coloured` (filled with `from` on the white page) with `to` from every
    // seed: each must give the same page, in which the region's inside is exactly `to` and its edge
    // lies within a level of a fill of the white page with `to`.
    void ExpectRefilled(const Page& coloured, std::uint32_t from, std::uint32_t to, int& failures) const
    {
        SCOPED_TRACE(testing::Message() << std::hex << "from " << from << " to " << to);
        std::optional<Page> first;
        for (QPoint seed : seeds) {
            Page page = coloured;
            page.Fill(seed.x(), seed.y(), to);
            if (!first) {
                first = page;
                failures += !ExpectRegionIs(page, to);
            } else if (page.pixels != first->pixels) {
                ADD_FAILURE() << "seed " << seed.x() << "," << seed.y() << " (" << std::dec
                              << region->Steps(seed) << " steps from the edge) gives another page: the inside is "
                              << std::hex << page.At(inside.x(), inside.y());
                ++failures;
            }
            if (failures > 5)
                FAIL() << "and more";
        }
    }

    bool ExpectRegionIs(const Page& page, std::uint32_t rgb) const
    {
        const Page fresh = Filled(rgb);
        int wrong = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const std::uint32_t a = page.At(x, y), f = fresh.At(x, y);
                const bool ok = region->Inside({x, y}) ? a == rgb
                    : std::abs(Red(a) - Red(f)) <= 1 && std::abs(Green(a) - Green(f)) <= 1
                        && std::abs(Blue(a) - Blue(f)) <= 1 && (a == kBlack) == (f == kBlack);
                if (!ok && ++wrong <= 3)
                    ADD_FAILURE() << std::hex << "pixel " << std::dec << x << "," << y << " is " << std::hex << a
                                  << ", a fill of the white page gives " << f;
            }
        EXPECT_EQ(wrong, 0);
        return wrong == 0;
    }

    Page white{1, 1};
    QPoint inside;
    std::optional<shipped::Region> region;
    std::vector<QPoint> seeds;
};

TEST_P(ShippedPageRefill, EveryPaletteColourRefillsWithEveryOther)
{
    SpreadSeeds(2);
    int failures = 0;
    for (std::uint32_t from : kPalette) {
        const Page coloured = Filled(from);
        for (std::uint32_t to : kPalette)
            if (to != from)
                ExpectRefilled(coloured, from, to, failures);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(ShippedPageRefill, EveryColourOfTheKeysRefillsWithASwatch)
{
    SpreadSeeds(1);
    int failures = 0, turn = 0;
    for (std::uint32_t from : KeyedColours()) {
        std::uint32_t to = kPalette[turn++ % 20]; // each swatch in turn
        if (to == from)
            to = kPalette[turn++ % 20];
        ExpectRefilled(Filled(from), from, to, failures);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(SeedFill, ShippedPageRefill, testing::ValuesIn(kShippedRegions),
    [](const testing::TestParamInfo<ShippedRegion>& info) { return std::string(info.param.name); });

} // namespace
