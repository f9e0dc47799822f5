// The PICT reader on pictures written by ImageMagick (fixtures/make-fixtures.sh), and on damaged,
// truncated and randomly corrupted copies of them.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "classlib/picture/PictReader.h"

namespace {

using classlib::ReadPict;

// Reads a whole fixture file. ADD_FAILURE does not stop the test, so when the file cannot be
// opened the caller goes on with whatever readAll gives and fails later on its own checks.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/picture/fixtures/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

// Loads a reference PNG through QImage's own reader and converts it to RGB32, the format
// ExpectSamePixels demands of ReadPict, so the two can be compared pixel for pixel.
QImage FixturePng(const char* name)
{
    return QImage(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/picture/fixtures/") + QString::fromLatin1(name))
        .convertToFormat(QImage::Format_RGB32);
}

// The patterns the fixtures were made from (see make-fixtures.sh).
QImage Pattern(int width, int height, const std::function<QRgb(int, int)>& pixel)
{
    // Builds the reference image by asking the pixel function for each position, row by row.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}
QRgb FiveColours(int x, int y)
{
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(200, 30, 40), qRgb(20, 160, 60), qRgb(0, 0, 153), qRgb(250, 200, 0)};
    // Each row starts two colours further along: at x=3, y=1 the index is (3 + 2) % 5 = 0, white.
    return colours[(x + 2 * y) % 5];
}
// Red rises with x and blue falls with it, both wrapping at 256. Green steps by 60 a row, so the 4
// rows of wide-direct stay within 0..180. For example, x=260, y=3 gives (4, 180, 251).
QRgb Ramp(int x, int y) { return qRgb(x % 256, 60 * y, 255 - x % 256); }
// Black only where x*y leaves 1 modulo 3: (1,1), (2,2) and (1,4) are black, and (3,1) is white.
QRgb Dots(int x, int y) { return (x * y) % 3 == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }

struct PictCase {
    const char* file;
    const char* what;
    // A function rather than an image, so the reference, and any PNG it loads, is made only when
    // its case runs.
    std::function<QImage()> expected;
};

void PrintTo(const PictCase& c, std::ostream* out) { *out << c.file; }

class ImageMagickPicts : public testing::TestWithParam<PictCase> {};

void ExpectSamePixels(const QImage& actual, const QImage& expected)
{
    // An ASSERT here returns from this helper only; the calling test still goes on to its next
    // check.
    ASSERT_FALSE(actual.isNull());
    EXPECT_EQ(actual.format(), QImage::Format_RGB32);
    ASSERT_EQ(actual.size(), expected.size());
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << actual.pixel(x, y) << " instead of "
                              << expected.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_P(ImageMagickPicts, ReadAsTheImageTheyWereMadeFrom)
{
    const PictCase& c = GetParam();
    const QByteArray file = Fixture(c.file);
    SCOPED_TRACE(c.what);
    // The whole file, with its 512-byte header, is read first.
    ExpectSamePixels(ReadPict(file), c.expected());
    // The same picture without the 512-byte file header, as a resource holds it.
    ExpectSamePixels(ReadPict(file.mid(512)), c.expected());
}

INSTANTIATE_TEST_SUITE_P(PictReader, ImageMagickPicts,
    testing::Values(
        PictCase{"pattern-direct.pict", "DirectBitsRect, 32 bits in three packed planes",
            [] { return Pattern(13, 7, FiveColours); }},
        PictCase{"pattern-alpha.pict", "DirectBitsRect with an alpha plane", [] { return Pattern(13, 7, FiveColours); }},
        PictCase{"pattern-indexed.pict", "PackBitsRect, 8 bits with a colour table",
            [] { return Pattern(13, 7, FiveColours); }},
        PictCase{"narrow-direct.pict", "rows under 8 bytes, packed all the same", [] { return Pattern(3, 2, FiveColours); }},
        PictCase{"narrow-indexed.pict", "indexed rows under 8 bytes", [] { return Pattern(3, 2, FiveColours); }},
        PictCase{"wide-direct.pict", "rows over 250 bytes with two-byte lengths", [] { return Pattern(300, 4, Ramp); }},
        PictCase{"bilevel.pict", "black and white", [] { return Pattern(21, 5, Dots); }},
        PictCase{"rose-direct.pict", "a photograph in 32 bits", [] { return FixturePng("rose.png"); }},
        PictCase{"rose-indexed.pict", "a photograph in 200 colours", [] { return FixturePng("rose-indexed.png"); }}),
    [](const testing::TestParamInfo<PictCase>& info) {
        // The test name is the file name up to its first dot, with hyphens dropped:
        // "pattern-direct.pict" becomes "patterndirect". This keeps to the characters gtest allows
        // in names.
        std::string name;
        for (char c : std::string(info.param.file).substr(0, std::string(info.param.file).find('.')))
            if (c != '-')
                name += c;
        return name;
    });

// Every proper prefix, from 0 bytes to one short of the whole, must give null. None is accepted as
// a smaller picture.
TEST(PictReader, EveryTruncationGivesNull)
{
    for (const char* name : {"pattern-direct.pict", "pattern-indexed.pict", "narrow-indexed.pict", "bilevel.pict"}) {
        const QByteArray whole = Fixture(name);
        for (qsizetype length = 0; length < whole.size(); ++length)
            EXPECT_TRUE(ReadPict(whole.left(length)).isNull()) << name << " cut to " << length << " bytes";
        // Without the file header as well.
        const QByteArray picture = whole.mid(512);
        // The same prefixes again once the header is gone, so a cut near the start of the picture
        // data is also tried at offset 0.
        for (qsizetype length = 0; length < picture.size(); ++length)
            EXPECT_TRUE(ReadPict(picture.left(length)).isNull()) << name << " without header, cut to " << length;
    }
}

struct Damage {
    const char* what;
    const char* file;
    int offset; // from the start of the file; the picture starts at 512
    std::vector<int> bytes;
};

TEST(PictReader, DamagedFieldsGiveNull)
{
    // Offsets in pattern-indexed.pict (13 x 7, 5 colours): frame at 0x202, version at 0x20a, header
    // opcode at 0x20e, clip region at 0x228, PackBitsRect at 0x234 (rowBytes 0x236, bounds 0x238,
    // pixel size 0x252, colour table size 0x26a), mode at 0x2a4, first row at 0x2a6.
    // In pattern-direct.pict: DirectBitsRect at 0x234, pack type 0x246, component count 0x258.
    const Damage damages[] = {
        {"empty frame", "pattern-indexed.pict", 0x206, {0, 0}},
        {"frame wider than 4096", "pattern-indexed.pict", 0x208, {0x10, 0x01}},
        {"version 1", "pattern-indexed.pict", 0x20c, {0x01, 0xFF}},
        {"clip region smaller than its box", "pattern-indexed.pict", 0x22a, {0x00, 0x09}},
        {"clip region longer than the file", "pattern-indexed.pict", 0x22a, {0xFF, 0xFF}},
        {"unknown opcode", "pattern-indexed.pict", 0x228, {0x00, 0x8F}},
        {"rowBytes smaller than a row", "pattern-indexed.pict", 0x236, {0x80, 0x0C}},
        {"bounds 4096 rows tall, data for 7", "pattern-indexed.pict", 0x23c, {0x10, 0x00}},
        {"bounds turned inside out", "pattern-indexed.pict", 0x23c, {0xFF, 0xFE}},
        {"3 bits a pixel", "pattern-indexed.pict", 0x252, {0x00, 0x03}},
        {"colour table of 257 entries", "pattern-indexed.pict", 0x26a, {0x01, 0x00}},
        {"colour table longer than the file", "pattern-indexed.pict", 0x26a, {0x00, 0xFF}},
        {"row length beyond the file", "pattern-indexed.pict", 0x2a6, {0xFF}},
        {"row that unpacks to too many bytes", "pattern-indexed.pict", 0x2a7, {0x7F}},
        {"end opcode missing", "pattern-indexed.pict", -2, {0x00, 0x00}},
        {"pack type 5", "pattern-direct.pict", 0x246, {0x00, 0x05}},
        {"two components", "pattern-direct.pict", 0x258, {0x00, 0x02}},
        {"direct bits without the pixel map flag", "pattern-direct.pict", 0x23a, {0x00, 0x34}},
    };
    for (const Damage& d : damages) {
        QByteArray bytes = Fixture(d.file);
        // The undamaged file must read first, so a null afterwards comes from the damage alone.
        ASSERT_FALSE(ReadPict(bytes).isNull()) << d.file;
        // A negative offset counts back from the end. For -2 on a 700-byte file, at is 698, which
        // covers the final two bytes.
        const qsizetype at = d.offset < 0 ? bytes.size() + d.offset : d.offset;
        // Writes the replacement bytes one after another, starting at at.
        for (std::size_t i = 0; i < d.bytes.size(); ++i)
            bytes[at + qsizetype(i)] = char(d.bytes[i]);
        EXPECT_TRUE(ReadPict(bytes).isNull()) << d.what;
    }
}

TEST(PictReader, RandomlyCorruptedCopiesNeverCrash)
{
    // Flips of a few bytes anywhere: a flip in the pixels may still give a picture, but never one
    // larger than 4096 on a side, and never a read outside the data (AddressSanitizer shows that).
    std::mt19937 random(20240607);
    for (const char* name : {"pattern-direct.pict", "pattern-indexed.pict", "narrow-indexed.pict", "rose-indexed.pict"}) {
        const QByteArray whole = Fixture(name);
        int decoded = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = whole;
            // Between 1 and 4 flips per round.
            const int flips = 1 + int(random() % 4);
            for (int i = 0; i < flips; ++i) {
                // Most flips go into the picture proper rather than the unused file header.
                const qsizetype at = 512 + qsizetype(random() % std::uint32_t(whole.size() - 512));
                // XOR with a value from 1 to 255 always changes the byte. Two flips landing on the
                // same byte can still cancel out.
                bytes[at] = char(bytes[at] ^ char(1 + random() % 255));
            }
            const QImage image = ReadPict(bytes);
            // Any picture that does decode must still stay within 4096 on each side.
            if (!image.isNull()) {
                ++decoded;
                EXPECT_LE(image.width(), 4096);
                EXPECT_LE(image.height(), 4096);
            }
        }
        // At least one of the 3000 damaged copies must be refused. Otherwise the reader would be
        // accepting any bytes at all.
        EXPECT_LT(decoded, 3000) << name << ": damage should be noticed at least sometimes";
    }
}

TEST(PictReader, BytesThatAreNoPictureGiveNull)
{
    // Empty input, 600 zero bytes, and text that begins with the BMP signature must each give
    // null.
    EXPECT_TRUE(ReadPict(QByteArray()).isNull());
    EXPECT_TRUE(ReadPict(QByteArray(600, '\0')).isNull());
    EXPECT_TRUE(ReadPict(QByteArray("BM not a picture at all")).isNull());
}

} // namespace
