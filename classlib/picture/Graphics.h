#pragma once
// Drawing on a picture, a canvas or a printed page.

#include <functional>

#include "classlib/core/Color.h"
#include "classlib/core/Ref.h"

class QImage;
class QPainter;

namespace classlib {

class Picture;
class PaintRecording;

class Graphics {
public:
    // Draws into an image; changed runs after every drawing operation.
    Graphics(QImage* image, std::function<void()> changed);
    // Draws into a picture.
    explicit Graphics(Picture* picture);
    // Draws into a recording that outlives this object, to be played onto a painter later (a
    // printed page). scale maps this Graphics' units to that painter's.
    Graphics(PaintRecording* recording, int width, int height, double scale);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c) { foreColor_ = c; }

    // The colour shown at a point; black outside.
    Color Pixel(int x, int y) const;
    void FillRect(int x, int y, int width, int height);
    // At the picture's own size.
    void DrawPicture(const Ref<Picture>& picture, int x, int y);
    // The source rectangle of the picture, scaled into the destination rectangle.
    void DrawPicture(const Ref<Picture>& picture, int x, int y, int width, int height, int sourceX, int sourceY,
        int sourceWidth, int sourceHeight);

private:
    template <class F>
    void Paint(F&& draw);

    QImage* image_ = nullptr;
    Picture* picture_ = nullptr;
    PaintRecording* recording_ = nullptr;
    std::function<void()> changed_;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1.0;
    Color foreColor_{0, 0, 0};
};

} // namespace classlib
