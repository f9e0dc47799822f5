#pragma once
// Decoding of encoded image bytes (BMP and the other formats Qt's image reader knows).

#include <QByteArray>
#include <QImage>

namespace classlib {

// The largest width and height DecodeImageBytes accepts.
constexpr int kLargestDecodedSide = 4096;

// Decodes data into an image: QImage::Format_RGB32, or QImage::Format_ARGB32 (not premultiplied)
// when the image has an alpha channel. Gives a null image for bytes that do not decode, and for an
// image wider or taller than kLargestDecodedSide, which is refused from its header before any pixel
// memory is allocated.
QImage DecodeImageBytes(const QByteArray& data);

} // namespace classlib
