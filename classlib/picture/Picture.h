#pragma once
// A pixel image with a Graphics for drawing, an RGBSurface for pixel access and the seed fill,
// and an optional mask (white transparent, black opaque, greys partly).

#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

#include "classlib/core/Color.h"
#include "classlib/core/Ref.h"
#include "classlib/picture/Graphics.h"

namespace classlib {

class FolderItem;
class RGBSurface;

class Picture : public std::enable_shared_from_this<Picture> {
public:
    // A new picture, white; nil when it cannot be made.
    static Ref<Picture> NewPicture(int width, int height, int depth = 32);
    // Nil for a null image.
    static Ref<Picture> FromImage(const QImage& image);
    // Decodes a picture file's bytes (BMP or PICT); nil when they are neither or do not decode.
    static Ref<Picture> FromFileBytes(const std::string& bytes);

    // A palette picture keeps its palette until its 32-bit pixels are wanted (a numbers picture
    // that serves only as a mask never needs them).
    explicit Picture(QImage image);
    // A picture of one colour throughout. Its pixels are only made when something needs them.
    Picture(int width, int height, QRgb colour);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Depth() const { return 32; }

    classlib::Graphics& Graphics();
    Ref<classlib::RGBSurface> RGBSurface();

    Ref<Picture> Mask() const { return mask_; }
    void SetMask(Ref<Picture> mask);

    // The pixels, 0xFFRRGGBB (QImage::Format_RGB32).
    const QImage& Image() const;
    QImage& MutableImage();
    // The image as drawn: with the mask's transparency applied when there is a mask.
    const QImage& Drawable() const;
    // Counts every change of the pixels, to keep derived images fresh.
    std::uint64_t Version() const { return version_; }
    void Changed() { ++version_; }

    // Makes every pixel `colour` (a fill of the whole picture), without touching any pixel yet.
    void FillWith(QRgb colour);
    // Drawing `source` at 0,0, where it covers this whole picture and hides all of it: takes its
    // pixels instead (shared until either is changed). False, and nothing done, where drawing
    // would leave some of this picture showing.
    bool CoverWith(const Picture& source);

private:
    void MakePixels() const;
    // The mask's opacity for each of its palette's 256 entries; false when it has no palette.
    bool MaskOpacityByIndex(std::uint8_t (&alpha)[256]) const;

    QSize size_;
    mutable QImage image_;   // the pixels in 32 bits; null while there are none yet, and then
    mutable QImage palette_; // either the pixels as a palette picture (QImage::Format_Indexed8),
    QRgb colour_ = 0xFFFFFFFF; // or, with neither, one colour throughout
    Ref<Picture> mask_;
    std::unique_ptr<classlib::Graphics> graphics_;
    std::uint64_t version_ = 0;
    mutable QImage composite_;
    mutable std::uint64_t compositeVersion_ = ~0ull;
    mutable std::uint64_t compositeMaskVersion_ = ~0ull;
};

// Pixel access and the seed fill of a picture.
class RGBSurface {
public:
    explicit RGBSurface(Ref<Picture> picture) : picture_(std::move(picture)) {}
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Colours the region of the seed that pure black outlines bound.
    void FloodFill(int x, int y, Color c);

private:
    Ref<Picture> picture_;
};

// The picture plug-in: a picture from encoded image bytes; nil when they do not decode.
Ref<Picture> StringtoPictureMBS(const std::string& data, const std::string& fileName, const std::string& mimeType);

// The picture of a file (FolderItem.OpenAsPicture); nil when it cannot be read or decoded.
Ref<Picture> OpenAsPicture(const Ref<FolderItem>& item);

} // namespace classlib
