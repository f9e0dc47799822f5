#include "classlib/picture/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace classlib {

namespace {

// The bytes as the reader reads them, noting whether it ever asked for bytes past their end: a
// picture cut short, whose reader stops at the end and keeps the rows it has.
class WholeFileBuffer : public QBuffer {
public:
    bool ranOut() const { return ranOut_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 got = QBuffer::readData(data, maxSize);
        if (got < maxSize)
            ranOut_ = true;
        return got;
    }

private:
    bool ranOut_ = false;
};

std::uint32_t LittleEndian(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(data[at + i]);
    return value;
}

// Whether the bytes are too few for the rows of an uncompressed picture of this size, told from
// the header alone. Compressed rows can be any length, and the reader tells when it runs out.
bool TooShortForItsRows(const QByteArray& data, QSize size)
{
    constexpr qsizetype kInfoAt = 14;
    if (data.size() < kInfoAt + 4)
        return true;
    const std::uint32_t infoSize = LittleEndian(data, kInfoAt, 4);
    const bool core = infoSize == 12; // the oldest header: 16-bit sizes, no compression
    const qsizetype bitsAt = kInfoAt + (core ? 10 : 14), compressionAt = kInfoAt + 16;
    if (data.size() < (core ? bitsAt + 2 : compressionAt + 4))
        return true;
    const std::uint32_t bits = LittleEndian(data, bitsAt, 2);
    const std::uint32_t compression = core ? 0 : LittleEndian(data, compressionAt, 4);
    constexpr std::uint32_t kUncompressed = 0, kBitFields = 3;
    if (compression != kUncompressed && compression != kBitFields)
        return false;
    const std::uint64_t rowBytes = (std::uint64_t(size.width()) * bits + 31) / 32 * 4;
    return rowBytes * std::uint64_t(size.height()) > std::uint64_t(data.size());
}

} // namespace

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
    WholeFileBuffer buffer;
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
    // A picture stored top row first states a negative height.
    const QSize stated = reader.size();
    const qint64 height = std::abs(qint64(stated.height()));
    if (stated.width() < 1 || stated.width() > kLargestDecodedSide || height < 1 || height > kLargestDecodedSide)
        return {};
    const QSize size(stated.width(), int(height));
    if (TooShortForItsRows(data, size))
        return {};

    // The reader fills the picture it is given. Given a blank one, pixels that compressed rows skip
    // stay blank; left to make its own, they would show whatever the memory held before.
    QImage image(size, reader.imageFormat());
    if (image.isNull())
        return {};
    image.fill(image.depth() == 32 ? 0xFFFFFFFFu : 0u); // white, or the first colour of a palette
    const uchar* const blank = image.constBits();
    // A picture cut short is refused whole: its missing rows would show as blank (or, in a palette
    // whose first colour is black, as black that no fill can reach).
    if (!reader.read(&image) || buffer.ranOut() || image.isNull() || image.constBits() != blank ||
        image.width() > kLargestDecodedSide || image.height() > kLargestDecodedSide)
        return {};
    return image;
}

} // namespace classlib
