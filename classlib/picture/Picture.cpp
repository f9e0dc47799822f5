/*
 * Holds a picture's pixels lazily in one of three forms: 32-bit pixels, a palette image, or one
 * colour throughout with nothing allocated. MakePixels turns the palette or the colour into 32-bit
 * pixels the first time they are wanted. Every change bumps a version counter. Drawable compares
 * that counter and the mask's version against the versions it last built from, and rebuilds the
 * masked composite only when either differs. RGBSurface reaches the pixels only through Image and
 * MutableImage, and so through the same lazy step.
 */
#include "classlib/picture/Picture.h"

#include <algorithm>
#include <new>

#include <QByteArray>

#include "classlib/files/FolderItem.h"
#include "classlib/picture/ImageDecode.h"
#include "classlib/picture/PictReader.h"
#include "classlib/picture/SeedFill.h"

namespace classlib {

namespace {

// NewPicture refuses a side above this: 16384 is made, 16385 gives nil.
constexpr int kLargestSide = 16384;

// Any picture file the class library reads: BMP or PICT. PICT data goes to the PICT reader alone, so
// that a damaged one is refused rather than guessed at by another format.
QImage DecodePictureFile(const QByteArray& data)
{
    // A PICT that ReadPict refuses yields a null image, which FromImage turns into nil.
    return IsPict(data) ? ReadPict(data) : DecodeImageBytesAsRead(data);
}

// The 32-bit pixels of a decoded picture, made as its decoding once made them: through 32 bits with
// opacity when it has any.
QImage Rgb32Of(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Ref<Picture> Picture::NewPicture(int width, int height, int depth)
{
    // Only depth 32 is accepted, and a zero or negative side gives nil as well.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || depth != 32)
        return nullptr;
    // No pixels are allocated here; MakePixels fills them with the colour when they are first
    // needed.
    return New<Picture>(width, height, qRgb(255, 255, 255));
}

Ref<Picture> Picture::FromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return New<Picture>(image);
}

Ref<Picture> Picture::FromFileBytes(const std::string& bytes)
{
    // QByteArray::fromRawData wraps the string's bytes without copying, and the decode finishes
    // before this call returns.
    return FromImage(DecodePictureFile(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))));
}

Picture::Picture(QImage image) : size_(image.size())
{
    // A palette image is kept as it is, with image_ left null, so the 32-bit conversion waits for
    // MakePixels.
    if (image.format() == QImage::Format_Indexed8)
        palette_ = std::move(image);
    else
        image_ = Rgb32Of(image);
}

// The alpha byte is forced on, so a colour of 0x00123456 is stored as 0xFF123456.
Picture::Picture(int width, int height, QRgb colour) : size_(width, height), colour_(0xFF000000u | colour) {}

// Both images are mutable, so this const method can build them. Afterwards image_ always holds the
// pixels and palette_ is dropped, leaving a single form. A failed allocation shows up as a null
// QImage and is thrown as bad_alloc.
void Picture::MakePixels() const
{
    if (!image_.isNull())
        return;
    if (!palette_.isNull()) {
        image_ = Rgb32Of(palette_);
        palette_ = QImage();
    } else {
        image_ = QImage(size_, QImage::Format_RGB32);
        if (!image_.isNull())
            image_.fill(colour_);
    }
    if (image_.isNull())
        throw std::bad_alloc();
}

const QImage& Picture::Image() const
{
    MakePixels();
    return image_;
}

QImage& Picture::MutableImage()
{
    MakePixels();
    // Changed comes after MakePixels and counts one change per call, however many pixels the
    // caller then writes through the reference.
    Changed();
    return image_;
}

void Picture::FillWith(QRgb colour)
{
    // Clearing both images returns the picture to its one-colour form.
    image_ = QImage();
    palette_ = QImage();
    colour_ = 0xFF000000u | colour;
    Changed();
}

bool Picture::CoverWith(const Picture& source)
{
    // A masked source, the picture itself, or a source smaller on either side is refused.
    if (&source == this || source.mask_ || source.Width() < Width() || source.Height() < Height())
        return false;
    if (source.image_.isNull() && source.palette_.isNull()) {
        FillWith(source.colour_);
        return true;
    }
    // When the sizes are equal the QImage is shared; otherwise the top-left part is copied, e.g. a
    // 200x100 source over a 100x50 picture gives copy(0, 0, 100, 50).
    const auto take = [&](const QImage& pixels) { return source.size_ == size_ ? pixels : pixels.copy(0, 0, Width(), Height()); };
    // The form of the source is kept: its 32-bit pixels when it has them, otherwise its palette
    // image.
    image_ = source.image_.isNull() ? QImage() : take(source.image_);
    palette_ = source.image_.isNull() ? take(source.palette_) : QImage();
    Changed();
    return true;
}

Graphics& Picture::Graphics()
{
    // The Graphics is made on first use and owned by the picture.
    if (!graphics_)
        graphics_ = std::make_unique<classlib::Graphics>(this);
    return *graphics_;
}

// shared_from_this requires that the picture is already owned by a std::shared_ptr.
Ref<classlib::RGBSurface> Picture::RGBSurface() { return New<classlib::RGBSurface>(Ref<Picture>(shared_from_this())); }

void Picture::SetMask(Ref<Picture> mask)
{
    mask_ = std::move(mask);
    // Changing the mask bumps this picture's version, so Drawable rebuilds even when the new
    // mask's version equals the old one's.
    Changed();
}

namespace {

// c * alpha / 255, rounded down as an integer division would, for c and alpha within 0 to 255.
inline std::uint32_t ScaleBy(std::uint32_t c, std::uint32_t alpha)
{
    const std::uint32_t x = c * alpha;
    // Worked example: c = 255, alpha = 255 gives x = 65025, and (65025 + 1 + 254) >> 8 = 255; c =
    // 128, alpha = 128 gives (16384 + 1 + 64) >> 8 = 64.
    return (x + 1 + (x >> 8)) >> 8;
}

inline QRgb Premultiplied(QRgb s, std::uint32_t alpha)
{
    return (alpha << 24) | (ScaleBy(qRed(s), alpha) << 16) | (ScaleBy(qGreen(s), alpha) << 8) | ScaleBy(qBlue(s), alpha);
}

// Opacity from a mask pixel's brightness: white transparent, black opaque.
inline std::uint32_t MaskAlpha(QRgb m) { return 255u - static_cast<std::uint32_t>(qGray(m)); }

} // namespace

const QImage& Picture::Drawable() const
{
    if (!mask_)
        return Image();
    // The cached versions start at ~0, so the first call always builds.
    if (compositeVersion_ == version_ && compositeMaskVersion_ == mask_->Version())
        return composite_;
    // A palette mask is read through its palette: one opacity for each entry.
    std::uint8_t opacityOf[256];
    const bool byIndex = mask_->MaskOpacityByIndex(opacityOf);
    const QImage& m = byIndex ? mask_->palette_ : mask_->Image();
    // A palette picture is converted here, while a one-colour picture stays unallocated and reads
    // ofAlpha instead.
    if (!palette_.isNull())
        MakePixels();
    if (composite_.size() != size_ || composite_.format() != QImage::Format_ARGB32_Premultiplied)
        composite_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
    if (composite_.isNull())
        throw std::bad_alloc();
    const int width = Width();
    // The parts of the picture the mask does not reach are cleared by the fill below: a
    // 100-pixel-wide picture with a 60-pixel mask leaves columns 60 to 99 transparent.
    const int maskedRows = std::min(Height(), m.height());
    const int maskedColumns = std::min(width, m.width());
    // A picture of one colour: each of the 256 opacities gives one composite pixel.
    QRgb ofAlpha[256];
    if (image_.isNull())
        for (std::uint32_t a = 0; a < 256; ++a)
            ofAlpha[a] = Premultiplied(colour_, a);
    for (int y = 0; y < Height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(composite_.scanLine(y));
        int x = 0;
        if (y < maskedRows && byIndex) {
            const uchar* msk = m.constScanLine(y);
            const auto* src = image_.isNull() ? nullptr : reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            for (; x < maskedColumns; ++x) {
                const std::uint32_t a = opacityOf[msk[x]];
                if (a == 0)
                    dst[x] = 0;
                else if (a == 255)
                    dst[x] = src ? (src[x] | 0xFF000000u) : colour_;
                else
                    dst[x] = src ? Premultiplied(src[x], a) : ofAlpha[a];
            }
        } else if (y < maskedRows) {
            const auto* msk = reinterpret_cast<const QRgb*>(m.constScanLine(y));
            const auto* src = image_.isNull() ? nullptr : reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            for (; x < maskedColumns; ++x) {
                // Masks are mostly white and black: those need no arithmetic.
                const QRgb mp = msk[x] | 0xFF000000u;
                // The mask's alpha byte is forced on before comparing, so only its colour counts.
                if (mp == 0xFFFFFFFFu)
                    dst[x] = 0;
                else if (mp == 0xFF000000u)
                    dst[x] = src ? (src[x] | 0xFF000000u) : colour_;
                else
                    dst[x] = src ? Premultiplied(src[x], MaskAlpha(mp)) : ofAlpha[MaskAlpha(mp)];
            }
        }
        std::fill(dst + x, dst + width, QRgb(0)); // beyond the mask: transparent
    }
    compositeVersion_ = version_;
    compositeMaskVersion_ = mask_->Version();
    return composite_;
}

bool Picture::MaskOpacityByIndex(std::uint8_t (&alpha)[256]) const
{
    // A per-index table exists only while the mask still holds its palette and no 32-bit pixels.
    if (!image_.isNull() || palette_.isNull())
        return false;
    // Each entry as Qt makes it into a 32-bit pixel (entries past the palette included).
    QImage ramp(256, 1, QImage::Format_Indexed8);
    // Each index is converted the same way Image() would convert it, so each opacity matches the
    // mask's 32-bit pixels.
    ramp.setColorTable(palette_.colorTable());
    for (int i = 0; i < 256; ++i)
        ramp.scanLine(0)[i] = uchar(i);
    const QImage pixels = Rgb32Of(ramp);
    for (int i = 0; i < 256; ++i)
        alpha[i] = std::uint8_t(MaskAlpha(pixels.pixel(i, 0)));
    return true;
}

Color RGBSurface::Pixel(int x, int y) const
{
    const QImage& img = picture_->Image();
    // A position outside the picture reads as black.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return Color{0, 0, 0};
    return Color::FromValue(img.pixel(x, y) & 0xFFFFFF);
}

void RGBSurface::SetPixel(int x, int y, Color c)
{
    // The picture is marked changed and its pixels are made even when the position lies outside.
    QImage& img = picture_->MutableImage();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    img.setPixel(x, y, 0xFF000000u | c.Value());
}

void RGBSurface::FloodFill(int x, int y, Color c)
{
    QImage& img = picture_->MutableImage();
    // The stride is passed in pixels; SeedFill itself returns when the seed lies outside the
    // picture.
    SeedFill(reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
        img.bytesPerLine() / 4, x, y, 0xFF000000u | c.Value());
}

Ref<Picture> StringtoPictureMBS(const std::string& data, const std::string&, const std::string&)
{
    // Read in place: the bytes outlive the decoding.
    return Picture::FromImage(DecodeImageBytesAsRead(QByteArray::fromRawData(data.data(), qsizetype(data.size()))));
}

Ref<Picture> OpenAsPicture(const Ref<FolderItem>& item)
{
    // A file larger than kLargestPictureFile, or one that cannot be read, yields no bytes and so
    // nil.
    auto bytes = item->Read(kLargestPictureFile);
    if (!bytes)
        return nullptr;
    return Picture::FromFileBytes(*bytes);
}

} // namespace classlib
