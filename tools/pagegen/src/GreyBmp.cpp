/*
 * Builds BMP files in memory as byte strings. Headers writes the 14-byte file header and the
 * 40-byte info header in little-endian order. Each encoder then appends its palette, if it has
 * one, and the pixel rows from bottom to top, each padded to a multiple of four bytes. Both
 * encoders reject mats of any other type with std::invalid_argument.
 */
#include "GreyBmp.h"

#include <cstdint>
#include <stdexcept>

namespace pagegen {

namespace {

// Low byte first, as BMP fields are little-endian.
void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string Headers(int width, int height, int bitsPerPixel, std::uint32_t paletteBytes, std::uint32_t pixelBytes)
{
    // Pixel data starts after both headers and the palette: 14 + 40 + 1024 = 1078 for the grey
    // image.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    std::string out;
    out += "BM";
    // The whole file's size.
    Put32(out, offset + pixelBytes);
    // The two reserved 16-bit fields, written as one zero word.
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height means the rows are stored bottom-up.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(out, 0); // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    // 256 palette colours for 8 bits; 0 for 24 bits, which has no palette.
    Put32(out, bitsPerPixel == 8 ? 256 : 0);
    Put32(out, 0);
    return out;
}

} // namespace

std::string EncodeGreyBmp(const cv::Mat& grey)
{
    if (grey.type() != CV_8U)
        throw std::invalid_argument("EncodeGreyBmp needs an 8-bit grey image");
    // Rounds the row up to four bytes: width 10 gives stride 12.
    const int stride = (grey.cols + 3) & ~3;
    std::string out = Headers(grey.cols, grey.rows, 8, 1024, static_cast<std::uint32_t>(stride * grey.rows));
    // Entry i is grey level i (blue, green, red, then a zero byte), so pixel values can be written
    // as palette indices unchanged.
    for (int i = 0; i < 256; ++i) {
        out += static_cast<char>(i);
        out += static_cast<char>(i);
        out += static_cast<char>(i);
        out += '\0';
    }
    // Writes the last image row first; copying row by row also works for mats whose rows are not
    // contiguous.
    for (int y = grey.rows - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(grey.ptr(y)), grey.cols);
        out.append(stride - grey.cols, '\0');
    }
    return out;
}

std::string EncodeColourBmp(const cv::Mat& bgr)
{
    if (bgr.type() != CV_8UC3)
        throw std::invalid_argument("EncodeColourBmp needs an 8-bit BGR image");
    // Width 5 takes 15 bytes, padded to a stride of 16.
    const int stride = (bgr.cols * 3 + 3) & ~3;
    std::string out = Headers(bgr.cols, bgr.rows, 24, 0, static_cast<std::uint32_t>(stride * bgr.rows));
    for (int y = bgr.rows - 1; y >= 0; --y) {
        // Mats store blue first, as BMP does, so rows are copied as they are.
        out.append(reinterpret_cast<const char*>(bgr.ptr(y)), bgr.cols * 3);
        out.append(stride - bgr.cols * 3, '\0');
    }
    return out;
}

} // namespace pagegen
