/*
 * Routes each drawing call to one of three targets fixed by the constructor: a recording, a
 * picture or a bare image, checked in that order. Paint wraps every operation, and only the image
 * target runs the changed callback afterwards. On a picture target, FillRect and DrawPicture first
 * try a path that replaces the whole content without painting.
 */
#include "classlib/picture/Graphics.h"

#include <utility>

#include <QImage>
#include <QPainter>

#include "classlib/picture/PaintRecording.h"
#include "classlib/picture/Picture.h"

namespace classlib {

Graphics::Graphics(QImage* image, std::function<void()> changed)
    : image_(image), changed_(std::move(changed)), width_(image->width()), height_(image->height())
{
}

Graphics::Graphics(Picture* picture) : picture_(picture), width_(picture->Width()), height_(picture->Height()) {}

Graphics::Graphics(PaintRecording* recording, int width, int height, double scale)
    : recording_(recording), width_(width), height_(height), scale_(scale)
{
}

Graphics::~Graphics() = default;

// draw keeps by value what it draws, as a recording plays it after the call.
template <class F>
void Graphics::Paint(F&& draw)
{
    if (recording_) {
        recording_->Add([scale = scale_, draw = std::forward<F>(draw)](QPainter& p) {
            // save/restore keeps each step's scaling from piling onto the next step when the
            // recording plays.
            p.save();
            p.scale(scale, scale);
            draw(p);
            p.restore();
        });
        return;
    }
    if (picture_) {
        QPainter p(&picture_->MutableImage());
        draw(p);
        return;
    }
    {
        QPainter p(image_);
        draw(p);
    }
    // Runs after the painter's scope has ended, so the image has been painted when changed_ fires.
    if (changed_)
        changed_();
}

Color Graphics::Pixel(int x, int y) const
{
    const QImage* image = picture_ ? &picture_->Image() : image_;
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return Color{0, 0, 0};
    // Masking drops the alpha byte: 0xFF336699 gives 0x336699.
    return Color::FromValue(image->pixel(x, y) & 0xFFFFFF);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    const QColor c(foreColor_.Red, foreColor_.Green, foreColor_.Blue);
    // Only a rectangle covering the whole picture takes this path. For a 100x50 picture,
    // FillRect(0,0,100,50) does, while FillRect(1,0,100,50) is painted.
    if (picture_ && width > 0 && height > 0 && x <= 0 && y <= 0 && x + width >= width_ && y + height >= height_) {
        picture_->FillWith(c.rgb()); // the whole picture: one colour, no pixel touched yet
        return;
    }
    Paint([rect = QRect(x, y, width, height), c](QPainter& p) { p.fillRect(rect, c); });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int x, int y)
{
    // Placed at the origin, a picture that CoverWith accepts needs no painting.
    if (picture_ && x == 0 && y == 0 && picture_->CoverWith(*picture))
        return;
    Paint([img = picture->Drawable(), at = QPoint(x, y)](QPainter& p) { p.drawImage(at, img); });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int x, int y, int width, int height, int sourceX,
    int sourceY, int sourceWidth, int sourceHeight)
{
    Paint([img = picture->Drawable(), target = QRectF(x, y, width, height),
              source = QRectF(sourceX, sourceY, sourceWidth, sourceHeight)](QPainter& p) {
        // Smooth transforms are used because source and target sizes may differ and the image is
        // scaled.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(target, img, source);
    });
}

} // namespace classlib
