#pragma once
// Decoding of the BMP pictures the program's files hold (the page entries and the bundle's BMP
// pictures). No other format is tried, whatever the bytes look like.

#include <cstdint>

#include <QByteArray>
#include <QImage>

namespace classlib {

// The largest width and height DecodeImageBytes accepts.
constexpr int kLargestDecodedSide = 4096;

// The largest picture file that is read at all: the largest picture decoded, uncompressed at 32 bits
// with its headers. The real ones are far smaller.
constexpr std::uint64_t kLargestPictureFile = std::uint64_t(kLargestDecodedSide) * kLargestDecodedSide * 4 + (1u << 20);

// Decodes BMP data into an image: QImage::Format_RGB32, or QImage::Format_ARGB32 (not premultiplied)
// when the image has an alpha channel. Gives a null image for bytes that are not a BMP picture or do
// not decode, for a picture cut short (fewer bytes than its rows take), and for an image wider or
// taller than kLargestDecodedSide. A picture too large, or uncompressed with too few bytes for its
// rows, is refused from its header before any pixel memory is allocated.
QImage DecodeImageBytes(const QByteArray& data);
// The same picture as the reader gives it: a palette picture stays one (QImage::Format_Indexed8),
// a quarter of the memory until its 32-bit pixels are wanted.
QImage DecodeImageBytesAsRead(const QByteArray& data);

} // namespace classlib
