// The bundle's pictures and help texts: read on first use and kept; a picture item tries again
// while it has nothing, a text item never reads twice; PICT pictures go through the PICT reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QBuffer>
#include <QFile>

#include "classlib/testing/TestServices.h"
#include "shell/App.h"
#include "common/ResourceItems.h"
#include "support/FixturePages.h"
#include "support/MemoryProbe.h"
#include "support/TestBundle.h"

using namespace classlib;

namespace {

// Reads a fixture from the source tree's tests folder as raw bytes. A file that cannot be opened
// records a failure naming the relative path, and the test carries on with whatever readAll
// returns.
std::string TestFile(const char* relative)
{
    QFile f(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/") + QString::fromLatin1(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    return f.readAll().toStdString();
}

// Converted to RGB32 so that pixel comparisons with decoded pictures do not depend on whether the
// fixture carried alpha or a palette.
QImage TestImage(const char* relative)
{
    return QImage(QStringLiteral(HUEBERRY_TEST_SOURCE_DIR "/tests/") + QString::fromLatin1(relative))
        .convertToFormat(QImage::Format_RGB32);
}

// A 30 x 20 image of one colour. A single pixel check then tells which of two encoded colours an
// item actually read.
QImage Plain(QRgb colour)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each test starts with an in-process bundle, a new app object and empty item caches. Every
// picture and text file is removed, so a test only sees the files it writes itself.
class ResourceItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        bundle.UseInProcess();
        NewAppInstance();
        // Cleared after the new app exists, so that an item read and kept by an earlier test
        // cannot answer this one.
        ResetResourceItemsForTesting();
        // Whatever the built bundle ships, each test says which files are there.
        for (const char* f : {"Logo.bmp", "bear.pict", "Dozed.bmp", "ReadMeFirstMac0.txt", "ReadMeFirstMac1.txt",
                 "ReadMeFirstMac2.txt", "ReadMeFirstMac3.txt", "ReadMeFirstMac4.txt", "ReadMeFirstMac6.txt",
                 "ReadMeFirstMac7.txt", "ReadMeFirstMac8.txt"})
            bundle.Remove(Resource(f));
    }
    void TearDown() override
    {
        // Caches are emptied before the app object is unregistered, so no later test starts with
        // this test's reads.
        ResetResourceItemsForTesting();
        RuntimeRegisterAppObject(nullptr);
    }
    // Paths are relative to the bundle root, as bundle.Write, Remove and Path take them.
    static std::string Resource(const std::string& name) { return "Contents/Resources/" + name; }

    ScopedServices scoped;
    TestBundle bundle;
};

struct TextCase {
    const char* file;
    std::function<std::string()> item;
};

const TextCase kTexts[] = {
    {"ReadMeFirstMac0.txt", ReadMeFirstMac0}, {"ReadMeFirstMac1.txt", ReadMeFirstMac1},
    {"ReadMeFirstMac2.txt", ReadMeFirstMac2}, {"ReadMeFirstMac3.txt", ReadMeFirstMac3},
    {"ReadMeFirstMac4.txt", ReadMeFirstMac4}, {"ReadMeFirstMac6.txt", ReadMeFirstMac6},
    {"ReadMeFirstMac7.txt", ReadMeFirstMac7}, {"ReadMeFirstMac8.txt", ReadMeFirstMac8},
};
// Lets gtest name a failing case by its file; the std::function member has no printable form.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.file; }

class TextItem : public ResourceItems, public testing::WithParamInterface<TextCase> {};

TEST_P(TextItem, ReadsItsOwnFileOnceAndKeepsIt)
{
    const TextCase& t = GetParam();
    // Every text file is there, each with its own words: the item must pick its own.
    for (const TextCase& other : kTexts)
        bundle.Write(Resource(other.file), std::string("Text of ") + other.file + "\nsecond line\n");
    const std::string expected = std::string("Text of ") + t.file + "\nsecond line\n";
    // The first call reads the file. The second call, made after the bytes on disk have changed,
    // must still return the first text, which shows it was kept.
    EXPECT_EQ(t.item(), expected);
    bundle.Write(Resource(t.file), "changed on disk");
    EXPECT_EQ(t.item(), expected);
}

TEST_P(TextItem, MissingIsEmptyAndNotLookedForAgain)
{
    const TextCase& t = GetParam();
    // A missing file gives an empty string, and the item remembers that it looked: the file
    // written afterwards is never picked up.
    EXPECT_EQ(t.item(), "");
    bundle.Write(Resource(t.file), "arrived later");
    EXPECT_EQ(t.item(), "");
}

TEST_P(TextItem, EmptyFileCountsAsRead)
{
    const TextCase& t = GetParam();
    // An empty file is a successful read of nothing, so it is kept just like text would be, and
    // later contents are ignored.
    bundle.Write(Resource(t.file), "");
    EXPECT_EQ(t.item(), "");
    bundle.Write(Resource(t.file), "written later");
    EXPECT_EQ(t.item(), "");
}

// Test names are the file name up to the dot, e.g. ReadMeFirstMac0.txt becomes ReadMeFirstMac0,
// because gtest names may not contain dots.
INSTANTIATE_TEST_SUITE_P(All, TextItem, testing::ValuesIn(kTexts), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

struct PictureCase {
    const char* file;
    std::function<Ref<Picture>()> item;
};
const PictureCase kPictures[] = {{"Logo.bmp", Logo}, {"bear.pict", bear}, {"Dozed.bmp", Dozed}};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.file; }

class PictureItem : public ResourceItems, public testing::WithParamInterface<PictureCase> {
protected:
    // Picture bytes in the format the file name promises.
    std::string Encoded(QRgb colour) const
    {
        // For a PICT name, only qRgb(200, 30, 40) selects the rose fixture; any other colour
        // selects the pattern fixture. The two writes in a test therefore always put different
        // bytes on disk.
        if (std::string(GetParam().file).ends_with(".pict"))
            return TestFile(colour == qRgb(200, 30, 40) ? "picture/fixtures/rose-direct.pict"
                                                        : "picture/fixtures/pattern-direct.pict");
        // Every other name gets a BMP encoding of a plain 30 x 20 image in that colour.
        return fixture::Bmp(Plain(colour));
    }
};

TEST_P(PictureItem, TriesAgainWhileMissingThenKeepsWhatItRead)
{
    const PictureCase& p = GetParam();
    // Asked twice while the file is missing: nil must not be kept, or the read below would never
    // happen.
    EXPECT_FALSE(p.item());
    EXPECT_FALSE(p.item());
    bundle.Write(Resource(p.file), Encoded(qRgb(200, 30, 40)));
    const Ref<Picture> first = p.item();
    ASSERT_TRUE(first) << p.file << " was not read once it was there";
    bundle.Write(Resource(p.file), Encoded(qRgb(20, 160, 60)));
    // The file now holds another picture, yet the same Ref comes back, so the first successful
    // read is kept.
    EXPECT_EQ(p.item(), first);
    std::filesystem::remove(bundle.Path(Resource(p.file)));
    // Even with the file deleted, the kept picture is still returned.
    EXPECT_EQ(p.item(), first);
}

TEST_P(PictureItem, UnreadableIsNilAndTriedAgain)
{
    const PictureCase& p = GetParam();
    const std::string whole = Encoded(qRgb(200, 30, 40));
    // Bytes of no picture, and the picture cut short: a third of it, its top rows, missing.
    for (const std::string& unreadable : {std::string("not a picture at all"), whole.substr(0, whole.size() * 2 / 3)}) {
        bundle.Write(Resource(p.file), unreadable);
        // Each unreadable version must give nil.
        EXPECT_FALSE(p.item()) << unreadable.size() << " bytes";
    }
    bundle.Write(Resource(p.file), whole);
    // After two failed reads the whole picture still decodes, which shows that failures are not
    // cached.
    EXPECT_TRUE(p.item());
}

INSTANTIATE_TEST_SUITE_P(All, PictureItem, testing::ValuesIn(kPictures), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// Damaged or foreign files behave as unreadable ones: a picture in another format, and files far
// larger than any real one, which are not read at all.
TEST_F(ResourceItems, ForeignAndHugeFilesAreUnreadable)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Plain(qRgb(200, 30, 40)).save(&buffer, "PNG");
    // A valid PNG stored under the BMP name must still be refused.
    bundle.Write(Resource("Logo.bmp"), png.toStdString());
    EXPECT_FALSE(Logo());

    for (const char* f : {"Dozed.bmp", "ReadMeFirstMac0.txt"}) {
        bundle.Write(Resource(f), "");
        std::filesystem::resize_file(bundle.Path(Resource(f)), std::uintmax_t(2) << 30); // sparse
    }
    // While both reads run, the reported growth must stay under 20, far below the 2 GiB each file
    // claims. A whole-file read would exceed that.
    EXPECT_LT(PeakGrowthMB([] {
        EXPECT_FALSE(Dozed());
        EXPECT_EQ(ReadMeFirstMac0(), "");
    }),
        20);
}

TEST_F(ResourceItems, BearInPictFormatDecodesToItsPixels)
{
    bundle.Write(Resource("bear.pict"), TestFile("picture/fixtures/rose-direct.pict"));
    const Ref<Picture> pic = bear();
    ASSERT_TRUE(pic);
    const QImage expected = TestImage("picture/fixtures/rose.png");
    // Sizes are compared first so the pixel loop cannot index past either image. Pixels are
    // compared on their low 24 bits, ignoring alpha.
    ASSERT_EQ(pic->Image().size(), expected.size());
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            wrong += (pic->Image().pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0);
}

// A damaged PICT is the PICT reader's to refuse; no other format gets to guess at it.
TEST_F(ResourceItems, DamagedPictIsNil)
{
    const std::string good = TestFile("picture/fixtures/rose-direct.pict");
    // The edits below write at offsets up to 526, so they must fall inside the fixture.
    ASSERT_GT(good.size(), 600u);
    std::vector<std::pair<std::string, std::string>> damaged;
    for (std::size_t length : {std::size_t(0), std::size_t(100), std::size_t(511), std::size_t(525),
             std::size_t(540), std::size_t(700), good.size() / 2, good.size() - 40, good.size() - 2})
        damaged.emplace_back("cut to " + std::to_string(length), good.substr(0, length));
    std::string inverted = good;
    std::swap(inverted[514], inverted[518]); // frame top and bottom swapped
    std::swap(inverted[515], inverted[519]);
    damaged.emplace_back("frame upside down", inverted);
    std::string opcode = good;
    opcode[512 + 14] = char(0x7F); // an opcode nobody knows where the header opcode belongs
    damaged.emplace_back("unknown opcode", opcode);

    for (const auto& [what, bytes] : damaged) {
        // Reset before each case so each damaged file is read fresh and judged on its own.
        ResetResourceItemsForTesting();
        bundle.Write(Resource("bear.pict"), bytes);
        EXPECT_FALSE(bear()) << what;
        // The decoder is also called directly, so the item and the decoder must agree on every
        // damaged input.
        EXPECT_FALSE(Picture::FromFileBytes(bytes)) << what;
    }
}

TEST_F(ResourceItems, EveryCutOfAPictDecodesToNilOrTheFrame)
{
    const std::string good = TestFile("picture/fixtures/rose-indexed.pict");
    // Every prefix at steps of 7 bytes, starting from the empty one, must decode to nil.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        const Ref<Picture> pic = Picture::FromFileBytes(good.substr(0, length));
        EXPECT_FALSE(pic) << "cut to " << length;
    }
    // The whole file does decode, so the nil results above come from the cuts alone.
    EXPECT_TRUE(Picture::FromFileBytes(good));
}

// The pictures the bundle ships: each that is there decodes, and the bear fits its canvas.
TEST(ShippedPictures, DecodeFromTheBuiltBundle)
{
    // Counts the shipped pictures that are present; when there are none, the test is skipped
    // rather than passed.
    int found = 0;
    for (const char* name : {"Logo.bmp", "bear.pict", "Dozed.bmp"}) {
        const std::string path = BuiltBundlePath() + "/Contents/Resources/" + name;
        if (!std::filesystem::exists(path))
            continue;
        ++found;
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Ref<Picture> pic = Picture::FromFileBytes(f.readAll().toStdString());
        ASSERT_TRUE(pic) << name << " does not decode";
        if (std::string(name) == "bear.pict") {
            // The decoded bear must not be larger than 118 x 107.
            EXPECT_LE(pic->Width(), 118);
            EXPECT_LE(pic->Height(), 107);
        }
    }
    if (found == 0)
        GTEST_SKIP() << "the bundle ships no pictures yet";
}

} // namespace
