// Decoding of image bytes: BMP in every bit depth and compression the pages may use, other formats,
// bytes that are no image, and sizes that are refused.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "classlib/picture/ImageDecode.h"
#include "support/MemoryProbe.h"

namespace {

using classlib::DecodeImageBytes;

// The picture every BMP fixture holds: 5 x 3 pixels (5 makes every row need padding), as indexes
// into kPalette, top row first.
constexpr int kWidth = 5, kHeight = 3;
const int kIndexes[kHeight][kWidth] = {
    {0, 1, 2, 3, 0},
    {1, 1, 0, 2, 3},
    {3, 2, 1, 0, 0},
};
const QRgb kPalette[4] = {0xFFFFFFFF, 0xFFE01020, 0xFF30C040, 0xFF000099};

void Put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// A BMP file: BITMAPINFOHEADER (40 bytes), or the 108-byte V4 header with colour masks.
QByteArray Bmp(int width, int height, int bpp, Compression compression, int colours, const QByteArray& bits,
    bool v4Header = false)
{
    const int infoSize = v4Header ? 108 : 40;
    const int offset = 14 + infoSize + 4 * colours;
    QByteArray out("BM");
    Put32(out, std::uint32_t(offset + bits.size()));
    Put32(out, 0);
    Put32(out, std::uint32_t(offset));
    Put32(out, std::uint32_t(infoSize));
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, bpp);
    Put32(out, compression);
    Put32(out, std::uint32_t(bits.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, std::uint32_t(colours));
    Put32(out, 0);
    if (v4Header) {
        for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            Put32(out, mask);
        Put32(out, 0x73524742); // 'sRGB'
        out.append(QByteArray(36 + 12, '\0'));
    }
    for (int i = 0; i < colours; ++i) {
        const QRgb c = kPalette[i];
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    return out + bits;
}

// Uncompressed rows of kIndexes, bottom row first, each padded to 4 bytes.
QByteArray IndexedRows(int bpp)
{
    QByteArray bits;
    for (int y = kHeight - 1; y >= 0; --y) {
        QByteArray row;
        int acc = 0, used = 0;
        for (int x = 0; x < kWidth; ++x) {
            const int index = bpp == 1 ? kIndexes[y][x] % 2 : kIndexes[y][x];
            acc = (acc << bpp) | index;
            used += bpp;
            if (used == 8) {
                row.append(char(acc));
                acc = used = 0;
            }
        }
        if (used)
            row.append(char(acc << (8 - used)));
        while (row.size() % 4)
            row.append('\0');
        bits += row;
    }
    return bits;
}

QByteArray TrueColourRows(int bpp, std::uint8_t alpha, bool topRowFirst = false)
{
    QByteArray bits;
    for (int i = 0; i < kHeight; ++i) {
        const int y = topRowFirst ? i : kHeight - 1 - i;
        QByteArray row;
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = kPalette[kIndexes[y][x]];
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
            if (bpp == 32)
                row.append(char(alpha));
        }
        while (row.size() % 4)
            row.append('\0');
        bits += row;
    }
    return bits;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// RLE8, bottom row first: runs, an absolute run, ends of line and the end of the picture.
QByteArray Rle8()
{
    return Bytes({0, 3, 3, 2, 1, 0, 2, 0, 0, 0, // row 2: absolute 3 2 1 (padded), run of two 0
                  2, 1, 1, 0, 1, 2, 1, 3, 0, 0, // row 1: runs 1 1 | 0 | 2 | 3
                  1, 0, 0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 0, 1}); // row 0, end of picture
}

// RLE4: a run alternates the two indexes of its byte; absolute runs are padded to 16 bits.
QByteArray Rle4()
{
    return Bytes({0, 3, 0x32, 0x10, 2, 0x00, 0, 0, // row 2: absolute 3 2 1, run of two 0
                  2, 0x11, 1, 0x00, 2, 0x23, 0, 0, // row 1: run 1 1, run 0, run 2 3
                  0, 5, 0x01, 0x23, 0x00, 0, 0, 0, 0, 1}); // row 0: absolute 0 1 2 3 0, end of picture
}

struct BmpCase {
    const char* name;
    QByteArray bytes;
    bool twoColours; // 1 bit: the indexes taken modulo 2
};

void PrintTo(const BmpCase& c, std::ostream* out) { *out << c.name; }

class BmpDepths : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpDepths, DecodeToTheSameRgb32Pixels)
{
    const BmpCase& c = GetParam();
    const QImage image = DecodeImageBytes(c.bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int index = c.twoColours ? kIndexes[y][x] % 2 : kIndexes[y][x];
            EXPECT_EQ(image.pixel(x, y), kPalette[index]) << "pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(ImageDecode, BmpDepths,
    testing::Values(BmpCase{"OneBit", Bmp(kWidth, kHeight, 1, kRgb, 2, IndexedRows(1)), true},
        BmpCase{"FourBits", Bmp(kWidth, kHeight, 4, kRgb, 4, IndexedRows(4)), false},
        BmpCase{"EightBits", Bmp(kWidth, kHeight, 8, kRgb, 4, IndexedRows(8)), false},
        BmpCase{"Rle4", Bmp(kWidth, kHeight, 4, kRle4, 4, Rle4()), false},
        BmpCase{"Rle8", Bmp(kWidth, kHeight, 8, kRle8, 4, Rle8()), false},
        BmpCase{"TwentyFourBits", Bmp(kWidth, kHeight, 24, kRgb, 0, TrueColourRows(24, 0)), false},
        BmpCase{"ThirtyTwoBits", Bmp(kWidth, kHeight, 32, kRgb, 0, TrueColourRows(32, 0)), false},
        BmpCase{"TopRowFirst", Bmp(kWidth, -kHeight, 24, kRgb, 0, TrueColourRows(24, 0, true)), false}),
    [](const testing::TestParamInfo<BmpCase>& info) { return std::string(info.param.name); });

TEST(ImageDecode, ThirtyTwoBitBmpWithAlphaGivesArgb32)
{
    const QImage image = DecodeImageBytes(Bmp(kWidth, kHeight, 32, kBitFields, 0, TrueColourRows(32, 0x80), true));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(1, 0), (kPalette[1] & 0xFFFFFF) | 0x80000000u);
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG chunk: length, type, data and a checksum (not checked here, so left zero).
QByteArray PngChunk(const char* type, std::uint32_t statedLength, const QByteArray& data)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((statedLength >> shift) & 0xFF));
    return out + type + data + QByteArray(4, '\0');
}

// Only BMP is decoded, whatever the bytes are: no other image reader gets to see them, nor to
// allocate what their headers claim.
TEST(ImageDecode, OtherFormatsAreRefused)
{
    QImage opaque(7, 4, QImage::Format_RGB32);
    opaque.fill(0xFF336699);
    const QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02D\x01\0;", 35);
    for (const QByteArray& image : {Encoded(opaque, "PNG"), Encoded(opaque, "PPM"), Encoded(opaque, "JPEG"),
             Encoded(opaque, "XPM"), gif}) {
        ASSERT_FALSE(QImage::fromData(image).isNull()) << image.left(8).toHex().constData(); // a real picture
        EXPECT_TRUE(DecodeImageBytes(image).isNull()) << image.left(8).toHex().constData();
    }

    QByteArray hugeText = Encoded(opaque, "PNG");
    hugeText.insert(33, PngChunk("tEXt", 1200u << 20, QByteArray(600, 'a'))); // after the IHDR chunk
    QImage image;
    EXPECT_LT(PeakGrowthMB([&] { image = DecodeImageBytes(hugeText); }), 20);
    EXPECT_TRUE(image.isNull());
}

TEST(ImageDecode, BytesThatAreNoImageGiveNull)
{
    std::mt19937 random(1234);
    QByteArray noise;
    for (int i = 0; i < 600; ++i)
        noise.append(char(random() & 0xFF));
    EXPECT_TRUE(DecodeImageBytes(QByteArray()).isNull());
    EXPECT_TRUE(DecodeImageBytes(QByteArray("this is a text, not a picture")).isNull());
    EXPECT_TRUE(DecodeImageBytes(noise).isNull());
    EXPECT_TRUE(DecodeImageBytes(QByteArray("BM")).isNull());
}

// Leaves freed memory of about a picture's size full of a pattern, as earlier work would.
void Scribble()
{
    for (std::size_t bytes : {64, 80, 96, 128}) {
        std::vector<std::uint32_t> block(bytes / 4, 0x5A5A5A5Au);
        asm volatile("" : : "g"(block.data()) : "memory"); // the pattern is written, not optimised away
    }
}

// A file cut short is refused whole, in every depth and compression: the rows it lacks would show
// as blank, or as black that no fill can reach. Compressed rows need no closing mark once the last
// row has ended, so the only cut that still decodes leaves out just that mark (its two bytes).
TEST(ImageDecode, EveryCutOfABmpIsRefused)
{
    struct Whole {
        const char* name;
        QByteArray bytes;
        int cutThatDecodes; // bytes that may be left out, the picture staying the same
    };
    const Whole wholes[] = {
        {"1 bit", Bmp(kWidth, kHeight, 1, kRgb, 2, IndexedRows(1)), 0},
        {"4 bits", Bmp(kWidth, kHeight, 4, kRgb, 4, IndexedRows(4)), 0},
        {"8 bits", Bmp(kWidth, kHeight, 8, kRgb, 4, IndexedRows(8)), 0},
        {"RLE4", Bmp(kWidth, kHeight, 4, kRle4, 4, Rle4()), 2},
        {"RLE8", Bmp(kWidth, kHeight, 8, kRle8, 4, Rle8()), 2},
        {"24 bits", Bmp(kWidth, kHeight, 24, kRgb, 0, TrueColourRows(24, 0)), 0},
        {"32 bits", Bmp(kWidth, kHeight, 32, kRgb, 0, TrueColourRows(32, 0)), 0},
        {"32 bits with masks", Bmp(kWidth, kHeight, 32, kBitFields, 0, TrueColourRows(32, 0x80), true), 0},
        {"top row first", Bmp(kWidth, -kHeight, 24, kRgb, 0, TrueColourRows(24, 0, true)), 0},
    };
    for (const Whole& w : wholes) {
        const QImage whole = DecodeImageBytes(w.bytes);
        ASSERT_FALSE(whole.isNull()) << w.name;
        for (qsizetype length = 0; length < w.bytes.size(); ++length) {
            const QImage cut = DecodeImageBytes(w.bytes.left(length));
            if (length >= w.bytes.size() - w.cutThatDecodes)
                EXPECT_EQ(cut, whole) << w.name << " cut to " << length;
            else
                EXPECT_TRUE(cut.isNull()) << w.name << " cut to " << length;
        }
    }
}

// An uncompressed picture whose header claims far more rows than its bytes hold is refused before
// the picture's memory is taken.
TEST(ImageDecode, TooFewBytesForTheRowsAreRefusedFromTheHeader)
{
    const QByteArray claim = Bmp(4096, 4096, 32, kRgb, 0, QByteArray(4 * 4096, '\x7F')); // one row of 4096
    QImage image;
    EXPECT_LT(PeakGrowthMB([&] { image = DecodeImageBytes(claim); }), 20);
    EXPECT_TRUE(image.isNull());
}

// Compressed rows may end the picture early (its end mark after the bottom row): the pixels they
// never reach are blank, the same every time, never what memory held before.
TEST(ImageDecode, PixelsThatCompressedRowsSkipAreBlank)
{
    const QByteArray bottomRowOnly =
        Bmp(kWidth, kHeight, 8, kRle8, 4, Bytes({0, 3, 3, 2, 1, 0, 2, 0, 0, 1})); // the bottom row, then the end
    const QImage image = DecodeImageBytes(bottomRowOnly);
    ASSERT_FALSE(image.isNull());
    for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(image.pixel(x, kHeight - 1), kPalette[kIndexes[kHeight - 1][x]]) << x;
    for (int y = 0; y < kHeight - 1; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(image.pixel(x, y), kPalette[0]) << x << "," << y;
    Scribble();
    EXPECT_EQ(DecodeImageBytes(bottomRowOnly), image);
}

TEST(ImageDecode, ImagesLargerThan4096AreRefused)
{
    struct Case {
        int width, height;
        bool decodes;
    };
    const Case cases[] = {{100000, 100000, false}, {4097, 1, false}, {1, 4097, false}, {4096, 1, true}, {1, 4096, true}};
    for (const Case& c : cases) {
        // Pixel data for a one-pixel-wide or one-pixel-high picture; the huge one gets only a row.
        const int rowBytes = (c.width * 3 + 3) / 4 * 4;
        const int rows = c.decodes ? c.height : 1;
        const QImage image = DecodeImageBytes(Bmp(c.width, c.height, 24, kRgb, 0, QByteArray(rowBytes * rows, '\x7F')));
        EXPECT_EQ(image.isNull(), !c.decodes) << c.width << " x " << c.height;
        if (c.decodes) {
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
        }
    }
}

} // namespace
