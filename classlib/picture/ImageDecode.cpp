#include "classlib/picture/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

namespace classlib {

QImage DecodeImageBytes(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // Only the BMP reader: letting Qt detect the format from the content would hand damaged or
    // foreign bytes to every image plugin installed, some of which allocate what a header claims.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Held to the same bound by the reader's own allocation limit (in MB; one more than the largest
    // 32-bit picture takes).
    reader.setAllocationLimit(kLargestDecodedSide * kLargestDecodedSide * 4 / (1024 * 1024) + 1);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (size.width() > kLargestDecodedSide || size.height() > kLargestDecodedSide)
        return {};

    QImage image = reader.read();
    if (image.isNull() || image.width() > kLargestDecodedSide || image.height() > kLargestDecodedSide)
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace classlib
