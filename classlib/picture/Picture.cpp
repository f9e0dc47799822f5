#include "classlib/picture/Picture.h"

#include <QByteArray>

#include "classlib/picture/ImageDecode.h"
#include "classlib/picture/PictReader.h"
#include "classlib/picture/SeedFill.h"

namespace classlib {

namespace {

constexpr int kLargestSide = 16384;

// Any picture file the class library reads: BMP or PICT. PICT data goes to the PICT reader alone, so
// that a damaged one is refused rather than guessed at by another format.
QImage DecodePictureFile(const QByteArray& data) { return IsPict(data) ? ReadPict(data) : DecodeImageBytes(data); }

} // namespace

Ref<Picture> Picture::NewPicture(int width, int height, int depth)
{
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || depth != 32)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    return New<Picture>(std::move(image));
}

Ref<Picture> Picture::FromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return New<Picture>(image.convertToFormat(QImage::Format_RGB32));
}

Ref<Picture> Picture::FromFileBytes(const std::string& bytes)
{
    return FromImage(DecodePictureFile(QByteArray(bytes.data(), qsizetype(bytes.size()))));
}

Picture::Picture(QImage image) : image_(std::move(image))
{
    if (image_.format() != QImage::Format_RGB32)
        image_ = image_.convertToFormat(QImage::Format_RGB32);
}

Graphics& Picture::Graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<classlib::Graphics>(&image_, [this] { Changed(); });
    return *graphics_;
}

Ref<classlib::RGBSurface> Picture::RGBSurface() { return New<classlib::RGBSurface>(Ref<Picture>(shared_from_this())); }

void Picture::SetMask(Ref<Picture> mask)
{
    mask_ = std::move(mask);
    Changed();
}

QImage& Picture::MutableImage()
{
    Changed();
    return image_;
}

const QImage& Picture::Drawable() const
{
    if (!mask_)
        return image_;
    if (compositeVersion_ == version_ && compositeMaskVersion_ == mask_->Version())
        return composite_;
    // Alpha from the mask's brightness: white transparent, black opaque.
    QImage out(image_.size(), QImage::Format_ARGB32_Premultiplied);
    const QImage& m = mask_->Image();
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const auto* msk = y < m.height() ? reinterpret_cast<const QRgb*>(m.constScanLine(y)) : nullptr;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int alpha = (msk && x < m.width()) ? 255 - qGray(msk[x]) : 0;
            const QRgb s = src[x];
            dst[x] = qRgba(qRed(s) * alpha / 255, qGreen(s) * alpha / 255, qBlue(s) * alpha / 255, alpha);
        }
    }
    composite_ = std::move(out);
    compositeVersion_ = version_;
    compositeMaskVersion_ = mask_->Version();
    return composite_;
}

Color RGBSurface::Pixel(int x, int y) const
{
    const QImage& img = picture_->Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return Color{0, 0, 0};
    return Color::FromValue(img.pixel(x, y) & 0xFFFFFF);
}

void RGBSurface::SetPixel(int x, int y, Color c)
{
    QImage& img = picture_->MutableImage();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    img.setPixel(x, y, 0xFF000000u | c.Value());
}

void RGBSurface::FloodFill(int x, int y, Color c)
{
    QImage& img = picture_->MutableImage();
    SeedFill(reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
        img.bytesPerLine() / 4, x, y, 0xFF000000u | c.Value());
}

Ref<Picture> StringtoPictureMBS(const std::string& data, const std::string&, const std::string&)
{
    return Picture::FromImage(DecodeImageBytes(QByteArray(data.data(), qsizetype(data.size()))));
}

} // namespace classlib
