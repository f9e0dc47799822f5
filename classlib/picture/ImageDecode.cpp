#include "classlib/picture/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

namespace classlib {

QImage DecodeImageBytes(const QByteArray& data)
{
    const QImage image = DecodeImageBytesAsRead(data);
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage DecodeImageBytesAsRead(const QByteArray& data)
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

    // The reader fills the picture it is given. Given a blank one, pixels that a file cut short never
    // reaches stay blank; left to make its own, they would show whatever the memory held before.
    QImage image(size, reader.imageFormat());
    if (image.isNull())
        return {};
    image.fill(image.depth() == 32 ? 0xFFFFFFFFu : 0u); // white, or the first colour of a palette
    const uchar* const blank = image.constBits();
    if (!reader.read(&image) || image.isNull() || image.constBits() != blank || image.width() > kLargestDecodedSide ||
        image.height() > kLargestDecodedSide)
        return {};
    return image;
}

} // namespace classlib
