#include "classlib/picture/Graphics.h"

#include <QImage>
#include <QPainter>

#include "classlib/picture/Picture.h"

namespace classlib {

Graphics::Graphics(QImage* image, std::function<void()> changed)
    : image_(image), changed_(std::move(changed)), width_(image->width()), height_(image->height())
{
}

Graphics::Graphics(QPainter* painter, int width, int height, double scale)
    : painter_(painter), width_(width), height_(height), scale_(scale)
{
}

Graphics::~Graphics() = default;

template <class F>
void Graphics::Paint(F&& draw)
{
    if (painter_) {
        painter_->save();
        painter_->scale(scale_, scale_);
        draw(*painter_);
        painter_->restore();
        return;
    }
    {
        QPainter p(image_);
        draw(p);
    }
    if (changed_)
        changed_();
}

Color Graphics::Pixel(int x, int y) const
{
    if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return Color{0, 0, 0};
    return Color::FromValue(image_->pixel(x, y) & 0xFFFFFF);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    const QColor c(foreColor_.Red, foreColor_.Green, foreColor_.Blue);
    Paint([&](QPainter& p) { p.fillRect(QRect(x, y, width, height), c); });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int x, int y)
{
    const QImage& img = picture->Drawable();
    Paint([&](QPainter& p) { p.drawImage(QPoint(x, y), img); });
}

void Graphics::DrawPicture(const Ref<Picture>& picture, int x, int y, int width, int height, int sourceX,
    int sourceY, int sourceWidth, int sourceHeight)
{
    const QImage& img = picture->Drawable();
    Paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(x, y, width, height), img, QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    });
}

} // namespace classlib
