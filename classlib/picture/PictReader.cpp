#include "classlib/picture/PictReader.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace classlib {

namespace {

constexpr int kLargestSide = 4096;
constexpr int kFileHeaderSize = 512;

// Big-endian reads that fail, rather than run past the end, on data that is cut short.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return size_ - pos_; }

    bool Skip(std::size_t n)
    {
        if (n > Remaining())
            return false;
        pos_ += n;
        return true;
    }
    bool Bytes(std::size_t n, const std::uint8_t*& out)
    {
        if (n > Remaining())
            return false;
        out = data_ + pos_;
        pos_ += n;
        return true;
    }
    bool U8(int& out)
    {
        if (Remaining() < 1)
            return false;
        out = data_[pos_++];
        return true;
    }
    bool U16(int& out)
    {
        if (Remaining() < 2)
            return false;
        out = (data_[pos_] << 8) | data_[pos_ + 1];
        pos_ += 2;
        return true;
    }
    bool S16(int& out)
    {
        if (!U16(out))
            return false;
        out = std::int16_t(std::uint16_t(out));
        return true;
    }
    bool U32(std::uint32_t& out)
    {
        int hi = 0, lo = 0;
        if (!U16(hi) || !U16(lo))
            return false;
        out = (std::uint32_t(hi) << 16) | std::uint32_t(lo);
        return true;
    }
    // Opcodes of version 2 start on an even offset from the start of the picture.
    bool AlignTo2(std::size_t origin) { return (pos_ - origin) % 2 == 0 || Skip(1); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Sensible() const { return Width() > 0 && Height() > 0 && Width() <= kLargestSide && Height() <= kLargestSide; }
};

bool ReadRect(ByteReader& in, Rect& r) { return in.S16(r.top) && in.S16(r.left) && in.S16(r.bottom) && in.S16(r.right); }

// A region: its byte size (itself included, at least the 10 bytes of size and bounding box), then the rest.
bool SkipRegion(ByteReader& in)
{
    int size = 0;
    return in.U16(size) && size >= 10 && in.Skip(std::size_t(size - 2));
}

// How the rows of a bitmap smaller than 8 bytes a row are stored: unpacked, as QuickDraw defines,
// or packed like the larger ones, as some writers do.
enum class SmallRows { Unpacked, Packed };

// PackBits: a flag byte n gives n + 1 literal units (n < 128) or one unit repeated 257 - n times
// (n > 128); a unit is one byte, or two for 16-bit pixels. The input must make exactly `expected` bytes.
bool UnpackBits(const std::uint8_t* in, std::size_t inSize, std::size_t unit, std::uint8_t* out, std::size_t expected)
{
    std::size_t i = 0, o = 0;
    while (i < inSize) {
        const int flag = in[i++];
        if (flag == 128)
            continue;
        if (flag < 128) {
            const std::size_t n = std::size_t(flag + 1) * unit;
            if (n > inSize - i || n > expected - o)
                return false;
            std::copy(in + i, in + i + n, out + o);
            i += n;
            o += n;
        } else {
            const std::size_t count = std::size_t(257 - flag);
            if (unit > inSize - i || count * unit > expected - o)
                return false;
            for (std::size_t k = 0; k < count; ++k, o += unit)
                std::copy(in + i, in + i + unit, out + o);
            i += unit;
        }
    }
    return o == expected;
}

// One bitmap opcode's image, before it is placed.
struct Bitmap {
    Rect bounds, src, dst;
    QImage image;
};

class PictParser {
public:
    PictParser(const QByteArray& data, std::size_t start, SmallRows smallRows)
        : in_(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())), start_(start),
          smallRows_(smallRows)
    {
    }

    QImage Parse()
    {
        Rect frame;
        int version = 0, versionValue = 0;
        if (!in_.Skip(start_ + 2) || !ReadRect(in_, frame) || !frame.Sensible() || !in_.U16(version) || version != 0x0011
            || !in_.U16(versionValue) || versionValue != 0x02FF)
            return {};
        frame_ = frame;

        for (;;) {
            int opcode = 0;
            if (!in_.AlignTo2(start_) || !in_.U16(opcode))
                return {};
            if (opcode == 0x00FF)
                break;
            if (!Opcode(opcode))
                return {};
        }
        return canvas_; // null when no bitmap was drawn
    }

private:
    bool Opcode(int opcode)
    {
        switch (opcode) {
        case 0x0000: // NOP
        case 0x001E: // DefHilite
            return true;
        case 0x0C00: // HeaderOp
            return in_.Skip(24);
        case 0x0001: // Clip
            return SkipRegion(in_);
        case 0x0003: // TxFont
        case 0x0005: // TxMode
        case 0x0008: // PnMode
        case 0x000D: // TxSize
        case 0x0015: // PnLocHFrac
        case 0x0016: // ChExtra
        case 0x00A0: // ShortComment
            return in_.Skip(2);
        case 0x0004: // TxFace
            return in_.Skip(1);
        case 0x0007: // PnSize
        case 0x000B: // OvSize
        case 0x000C: // Origin
            return in_.Skip(4);
        case 0x0002: // BkPat
        case 0x0009: // PnPat
        case 0x000A: // FillPat
        case 0x0010: // TxRatio
            return in_.Skip(8);
        case 0x001A: // RGBFgCol
        case 0x001B: // RGBBkCol
        case 0x001D: // HiliteColor
        case 0x001F: // OpColor
            return in_.Skip(6);
        case 0x00A1: { // LongComment: kind, size, data
            int kind = 0, size = 0;
            return in_.U16(kind) && in_.U16(size) && in_.Skip(std::size_t(size));
        }
        case 0x0090:
        case 0x0091:
        case 0x0098:
        case 0x0099:
            return IndexedBits(opcode == 0x0091 || opcode == 0x0099, opcode >= 0x0098);
        case 0x009A:
        case 0x009B:
            return DirectBits(opcode == 0x009B);
        default:
            return false;
        }
    }

    // The part of a bitmap opcode after its pixel map: source and destination rectangles, transfer
    // mode, and the mask region of the Rgn forms.
    bool ReadPlacement(Bitmap& bitmap, bool hasRegion)
    {
        int mode = 0;
        return ReadRect(in_, bitmap.src) && ReadRect(in_, bitmap.dst) && in_.U16(mode) && (!hasRegion || SkipRegion(in_));
    }

    struct PixMapFields {
        int packType = 0, pixelType = 0, pixelSize = 0, cmpCount = 0, cmpSize = 0;
    };

    bool ReadPixMapFields(PixMapFields& pm)
    {
        int pmVersion = 0;
        std::uint32_t packSize = 0, hRes = 0, vRes = 0, planeBytes = 0, pmTable = 0, pmReserved = 0;
        return in_.U16(pmVersion) && in_.U16(pm.packType) && in_.U32(packSize) && in_.U32(hRes) && in_.U32(vRes)
            && in_.U16(pm.pixelType) && in_.U16(pm.pixelSize) && in_.U16(pm.cmpCount) && in_.U16(pm.cmpSize)
            && in_.U32(planeBytes) && in_.U32(pmTable) && in_.U32(pmReserved);
    }

    bool IndexedBits(bool hasRegion, bool packedOpcode)
    {
        int rowBytes = 0;
        Bitmap bitmap;
        if (!in_.U16(rowBytes) || !ReadRect(in_, bitmap.bounds) || !bitmap.bounds.Sensible())
            return false;
        const bool isPixMap = rowBytes & 0x8000;
        rowBytes &= 0x3FFF;

        int pixelSize = 1;
        std::array<QRgb, 256> colours;
        colours.fill(qRgb(0, 0, 0));
        if (isPixMap) {
            PixMapFields pm;
            if (!ReadPixMapFields(pm) || pm.pixelType != 0)
                return false;
            pixelSize = pm.pixelSize;
            if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8)
                return false;
            std::uint32_t seed = 0;
            int flags = 0, lastIndex = 0;
            if (!in_.U32(seed) || !in_.U16(flags) || !in_.U16(lastIndex) || lastIndex > 255)
                return false;
            for (int i = 0; i <= lastIndex; ++i) {
                int value = 0, r = 0, g = 0, b = 0;
                if (!in_.U16(value) || !in_.U16(r) || !in_.U16(g) || !in_.U16(b))
                    return false;
                const int index = (flags & 0x8000) ? i : value;
                if (index > 255)
                    return false;
                colours[std::size_t(index)] = qRgb(r >> 8, g >> 8, b >> 8);
            }
        } else {
            colours[0] = qRgb(255, 255, 255); // a plain bitmap: 0 white, 1 black
        }

        const int width = bitmap.bounds.Width();
        if (std::size_t(rowBytes) < (std::size_t(width) * std::size_t(pixelSize) + 7) / 8 || !ReadPlacement(bitmap, hasRegion))
            return false;
        // BitsRect and BitsRgn are never packed; the others are, unless their rows are under 8 bytes.
        const Rows rows{std::size_t(rowBytes), packedOpcode && (rowBytes >= 8 || smallRows_ == SmallRows::Packed), 1};
        const int perByte = 8 / pixelSize, mask = (1 << pixelSize) - 1;
        return ReadPixels(bitmap, rowBytes, rows, [&](const std::uint8_t* row, QRgb* out) {
            for (int x = 0; x < width; ++x) {
                const int shift = (perByte - 1 - x % perByte) * pixelSize;
                out[x] = colours[std::size_t((row[x / perByte] >> shift) & mask)];
            }
        });
    }

    bool DirectBits(bool hasRegion)
    {
        std::uint32_t baseAddress = 0;
        int rowBytes = 0;
        Bitmap bitmap;
        PixMapFields pm;
        if (!in_.U32(baseAddress) || !in_.U16(rowBytes) || !(rowBytes & 0x8000) || !ReadRect(in_, bitmap.bounds)
            || !bitmap.bounds.Sensible() || !ReadPixMapFields(pm) || pm.pixelType != 16 || !ReadPlacement(bitmap, hasRegion))
            return false;
        rowBytes &= 0x3FFF;
        const std::size_t w = std::size_t(bitmap.bounds.Width());
        const bool unpackedSmall = rowBytes < 8 && smallRows_ == SmallRows::Unpacked;

        if (pm.pixelSize == 16) {
            // xRRRRRGGGGGBBBBB; packType 3 packs by 16-bit words, packType 1 is unpacked.
            if (std::size_t(rowBytes) < 2 * w || (pm.packType != 0 && pm.packType != 1 && pm.packType != 3))
                return false;
            const bool packed = !unpackedSmall && pm.packType != 1;
            const Rows rows{packed ? 2 * w : std::size_t(rowBytes), packed, 2};
            return ReadPixels(bitmap, rowBytes, rows, [&](const std::uint8_t* row, QRgb* out) {
                const auto five = [](int c) { return (c << 3) | (c >> 2); };
                for (std::size_t x = 0; x < w; ++x) {
                    const int v = (row[2 * x] << 8) | row[2 * x + 1];
                    out[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
                }
            });
        }
        if (pm.pixelSize != 32 || std::size_t(rowBytes) < 4 * w)
            return false;
        switch (unpackedSmall ? 1 : pm.packType) {
        case 1: // unpacked xRGB
            return ReadPixels(bitmap, rowBytes, Rows{std::size_t(rowBytes), false, 1}, [&](const std::uint8_t* row, QRgb* out) {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = qRgb(row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
            });
        case 2: // unpacked RGB, the pad byte dropped
            return ReadPixels(bitmap, rowBytes, Rows{3 * w, false, 1}, [&](const std::uint8_t* row, QRgb* out) {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            });
        case 0:
        case 4: { // packed planes: (alpha,) red, green, blue
            if (pm.cmpCount != 3 && pm.cmpCount != 4)
                return false;
            const std::size_t planes = std::size_t(pm.cmpCount), red = (planes - 3) * w;
            return ReadPixels(bitmap, rowBytes, Rows{planes * w, true, 1}, [&](const std::uint8_t* row, QRgb* out) {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = qRgb(row[red + x], row[red + w + x], row[red + 2 * w + x]);
            });
        }
        default:
            return false;
        }
    }

    // How the pixel rows of a bitmap are stored: each unpacks to `bytes` bytes; packed rows start
    // with their stored length and hold PackBits runs of `unit` bytes.
    struct Rows {
        std::size_t bytes;
        bool packed;
        std::size_t unit;
    };

    // Reads the rows of the bitmap and converts each with convert(row bytes, row of pixels), then
    // places the bitmap. The data must be able to hold the rows before the image is made.
    template <typename Convert> bool ReadPixels(Bitmap& bitmap, int rowBytes, const Rows& rows, Convert convert)
    {
        const std::size_t height = std::size_t(bitmap.bounds.Height());
        const bool wideCount = rowBytes > 250;
        // The least a row can take: its length, and one run per 128 units.
        const std::size_t leastPerRow = rows.packed
            ? (wideCount ? 2 : 1) + (rows.bytes + 128 * rows.unit - 1) / (128 * rows.unit) * (1 + rows.unit)
            : rows.bytes;
        if (in_.Remaining() / leastPerRow < height)
            return false;
        bitmap.image = QImage(bitmap.bounds.Width(), bitmap.bounds.Height(), QImage::Format_RGB32);
        if (bitmap.image.isNull())
            return false;

        std::vector<std::uint8_t> buffer(rows.bytes);
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* bytes = nullptr;
            if (!rows.packed) {
                if (!in_.Bytes(rows.bytes, bytes))
                    return false;
                std::copy(bytes, bytes + rows.bytes, buffer.begin());
            } else {
                int count = 0;
                if (!(wideCount ? in_.U16(count) : in_.U8(count)) || !in_.Bytes(std::size_t(count), bytes)
                    || !UnpackBits(bytes, std::size_t(count), rows.unit, buffer.data(), rows.bytes))
                    return false;
            }
            convert(buffer.data(), reinterpret_cast<QRgb*>(bitmap.image.scanLine(int(y))));
        }
        return Place(bitmap);
    }

    // Draws the source rectangle of the bitmap into its destination rectangle of the picture.
    bool Place(const Bitmap& bitmap)
    {
        if (!bitmap.src.Sensible() || !bitmap.dst.Sensible())
            return false;
        if (canvas_.isNull()) {
            canvas_ = QImage(frame_.Width(), frame_.Height(), QImage::Format_RGB32);
            if (canvas_.isNull())
                return false;
            canvas_.fill(Qt::white);
        }
        QPainter painter(&canvas_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect target(bitmap.dst.left - frame_.left, bitmap.dst.top - frame_.top, bitmap.dst.Width(), bitmap.dst.Height());
        const QRect source(bitmap.src.left - bitmap.bounds.left, bitmap.src.top - bitmap.bounds.top, bitmap.src.Width(),
            bitmap.src.Height());
        painter.drawImage(target, bitmap.image, source);
        return true;
    }

    ByteReader in_;
    std::size_t start_;
    SmallRows smallRows_;
    Rect frame_;
    QImage canvas_;
};

// Where the picture starts: after the 512-byte header of a file, or at once (a picture kept as a
// resource). Either way its version opcodes follow the size and the frame.
std::optional<std::size_t> PictureStart(const QByteArray& data)
{
    static const char kVersion2[] = {0x00, 0x11, 0x02, char(0xFF)};
    for (std::size_t start : {std::size_t(kFileHeaderSize), std::size_t(0)}) {
        const std::size_t at = start + 10;
        if (std::size_t(data.size()) >= at + 4 && std::equal(kVersion2, kVersion2 + 4, data.constData() + at))
            return start;
    }
    return std::nullopt;
}

} // namespace

bool IsPict(const QByteArray& data) { return PictureStart(data).has_value(); }

QImage ReadPict(const QByteArray& data)
{
    const std::optional<std::size_t> start = PictureStart(data);
    if (!start)
        return {};
    // Rows under 8 bytes are packed in the files of the writers met so far; try the rule of the format next.
    QImage image = PictParser(data, *start, SmallRows::Packed).Parse();
    if (image.isNull())
        image = PictParser(data, *start, SmallRows::Unpacked).Parse();
    return image;
}

} // namespace classlib
