// The three bundle pictures beside the page volume: the right size, decodable, and not blank.
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

const std::string kResources = std::string(HUEBERRY_TEST_SOURCE_DIR) + "/resources/";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Word(const std::string& bytes, size_t at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// Distinct colours, and whether the border is white: a picture on white, with colour in it.
void ExpectColourPictureOnWhite(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xffffff);
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(image.pixel(0, 0) & 0xffffff, 0xffffffu);
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1) & 0xffffff, 0xffffffu);
}

TEST(BundlePictures, LogoAndDozedAreBmpsOfTheirSizes)
{
    const struct {
        const char* file;
        QSize size;
    } pictures[] = {{"Logo.bmp", {484, 205}}, {"Dozed.bmp", {132, 176}}};
    for (const auto& picture : pictures) {
        const QImage image(QString::fromStdString(kResources + picture.file), "BMP");
        ASSERT_FALSE(image.isNull()) << picture.file;
        EXPECT_EQ(image.size(), picture.size) << picture.file;
        ExpectColourPictureOnWhite(image);
    }
}

// A PICT file: 512 bytes of application header, then the picture's size word, its frame
// (top, left, bottom, right) and the version 2 opcodes 0x0011 0x02FF.
TEST(BundlePictures, BearIsAVersionTwoPict)
{
    const std::string bytes = ReadBytes(kResources + "bear.pict");
    ASSERT_GT(bytes.size(), 540u);
    const int top = Word(bytes, 514), left = Word(bytes, 516), bottom = Word(bytes, 518), right = Word(bytes, 520);
    EXPECT_EQ(right - left, 118);
    EXPECT_EQ(bottom - top, 107);
    EXPECT_EQ(Word(bytes, 522), 0x0011);
    EXPECT_EQ(Word(bytes, 524), 0x02FF);
    EXPECT_EQ(Word(bytes, bytes.size() - 2), 0x00FF) << "ends with the end-of-picture opcode";
}

} // namespace
