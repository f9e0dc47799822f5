// Pictures: a new one is white, filling and drawing over all of one, and how a mask makes a
// picture see-through when it is drawn.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "classlib/picture/Picture.h"

namespace {

using classlib::Picture;
using classlib::Ref;
using classlib::RGB;

QRgb Pixel(const Ref<Picture>& p, int x, int y) { return p->Image().pixel(x, y) & 0xFFFFFF; }

// What a mask pixel of grey level `grey` makes of a picture pixel: opacity 255 - grey, and each
// colour scaled by it, rounded down.
QRgb Expected(QRgb picture, int grey)
{
    const int a = 255 - grey;
    return qRgba(qRed(picture) * a / 255, qGreen(picture) * a / 255, qBlue(picture) * a / 255, a);
}

Ref<Picture> Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return classlib::New<Picture>(image);
}

TEST(Picture, NewOneIsWhiteAndTakesAWholeFillOrAPart)
{
    auto p = Picture::NewPicture(40, 30);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 40);
    EXPECT_EQ(p->Height(), 30);
    EXPECT_EQ(Pixel(p, 39, 29), 0xFFFFFFu);

    p->Graphics().SetForeColor(RGB(10, 20, 30));
    p->Graphics().FillRect(-5, -5, 100, 100);
    EXPECT_EQ(Pixel(p, 0, 0), 0x0A141Eu);
    EXPECT_EQ(Pixel(p, 39, 29), 0x0A141Eu);
    EXPECT_EQ(p->Graphics().Pixel(20, 20), RGB(10, 20, 30));

    p->Graphics().SetForeColor(RGB(255, 0, 0));
    p->Graphics().FillRect(0, 0, 10, 30);
    EXPECT_EQ(Pixel(p, 9, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(p, 10, 0), 0x0A141Eu);
}

TEST(Picture, DrawnOverAllOfAnotherBothKeepTheirOwnChanges)
{
    auto source = Solid(20, 10, qRgb(0, 0, 255));
    source->MutableImage().setPixel(3, 4, qRgb(1, 2, 3));
    auto target = Picture::NewPicture(20, 10);
    const auto before = target->Version();
    target->Graphics().DrawPicture(source, 0, 0);
    EXPECT_NE(target->Version(), before);
    EXPECT_EQ(Pixel(target, 3, 4), 0x010203u);
    EXPECT_EQ(Pixel(target, 19, 9), 0x0000FFu);

    target->RGBSurface()->FloodFill(0, 0, RGB(0, 255, 0));
    EXPECT_EQ(Pixel(target, 19, 9), 0x00FF00u);
    EXPECT_EQ(Pixel(source, 19, 9), 0x0000FFu) << "filling the copy changed the source";
    source->RGBSurface()->SetPixel(0, 0, RGB(9, 9, 9));
    EXPECT_EQ(Pixel(target, 0, 0), 0x00FF00u) << "changing the source changed the copy";

    // Drawn elsewhere than 0,0, or smaller than the target: the rest stays as it was.
    auto small = Solid(5, 5, qRgb(255, 0, 0));
    target->Graphics().DrawPicture(small, 0, 0);
    EXPECT_EQ(Pixel(target, 4, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(target, 5, 5), 0x00FF00u);
    target->Graphics().DrawPicture(source, 2, 0);
    EXPECT_EQ(Pixel(target, 1, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(target, 2, 0), 0x090909u);
}

// Every grey level of a mask over a picture of one colour (a whole fill) and over varied pixels.
TEST(Picture, MaskOpacityFollowsItsGreyLevel)
{
    const int w = 256, h = 3;
    QImage greys(w, h, QImage::Format_RGB32);
    QImage varied(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            greys.setPixel(x, y, qRgb(x, x, x));
            varied.setPixel(x, y, qRgb((x * 7 + y) & 255, (x * 13) & 255, 255 - x));
        }
    struct Case {
        const char* what;
        Ref<Picture> picture;
    };
    auto black = Picture::NewPicture(w, h);
    black->Graphics().FillRect(0, 0, w, h);
    auto tinted = Picture::NewPicture(w, h);
    tinted->Graphics().SetForeColor(RGB(200, 100, 50));
    tinted->Graphics().FillRect(0, 0, w, h);
    for (const Case& c : {Case{"black", black}, Case{"one colour", tinted},
             Case{"varied", classlib::New<Picture>(varied)}}) {
        SCOPED_TRACE(c.what);
        c.picture->SetMask(classlib::New<Picture>(greys));
        const QImage shown = c.picture->Drawable();
        ASSERT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied);
        const QImage pixels = c.picture->Image();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(shown.pixel(x, y), Expected(pixels.pixel(x, y), x)) << x << "," << y;

        // Drawn over a page: as the premultiplied pixels above are drawn.
        auto page = Solid(w, h, qRgb(200, 220, 240));
        page->Graphics().DrawPicture(c.picture, 0, 0);
        QImage expected(w, h, QImage::Format_RGB32);
        expected.fill(qRgb(200, 220, 240));
        QPainter(&expected).drawImage(0, 0, shown);
        EXPECT_EQ(page->Image(), expected);
    }
}

// A decoded palette picture (the page volume's entries) keeps its palette until its 32-bit pixels are
// wanted; as a mask it is read through its palette, to the same effect as its 32-bit pixels.
TEST(Picture, PalettePictureServesAsItsPixels)
{
    const int w = 256, h = 2;
    QImage grey(w, h, QImage::Format_Indexed8), short16(w, h, QImage::Format_Indexed8);
    QList<QRgb> greys, sixteen;
    for (int i = 0; i < 256; ++i)
        greys.push_back(qRgb(i, i, i));
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(qRgb(i * 16, 255 - i * 16, i * 7));
    grey.setColorTable(greys);
    short16.setColorTable(sixteen); // pixels below also use entries past the palette's end
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            grey.scanLine(y)[x] = uchar(x);
            short16.scanLine(y)[x] = uchar((x + y) % 256);
        }
    for (const QImage& palette : {grey, short16}) {
        auto asPalette = classlib::New<Picture>(palette);
        const QImage pixels = palette.convertToFormat(QImage::Format_RGB32);
        auto black = Picture::NewPicture(w, h);
        black->Graphics().FillRect(0, 0, w, h);
        auto varied = Solid(w, h, qRgb(30, 60, 90));
        varied->MutableImage().setPixel(5, 1, qRgb(200, 0, 0));
        for (const auto& picture : {black, varied}) {
            picture->SetMask(classlib::New<Picture>(pixels));
            const QImage expected = picture->Drawable();
            picture->SetMask(asPalette);
            EXPECT_EQ(picture->Drawable(), expected);
        }
        // Drawn over all of another: the same pixels, each side changed on its own.
        auto page = Picture::NewPicture(w, h);
        page->Graphics().DrawPicture(asPalette, 0, 0);
        EXPECT_EQ(page->Image(), pixels);
        page->RGBSurface()->SetPixel(0, 0, RGB(1, 2, 3));
        EXPECT_EQ(asPalette->Image(), pixels);
    }
}

TEST(Picture, MaskSmallerThanThePictureHidesNothingBeyondIt)
{
    auto p = Solid(30, 20, qRgb(10, 200, 30));
    p->SetMask(Solid(10, 5, qRgb(0, 0, 0)));
    const QImage shown = p->Drawable();
    EXPECT_EQ(shown.pixel(9, 4), 0xFF0AC81Eu);
    EXPECT_EQ(qAlpha(shown.pixel(10, 4)), 0) << "beyond the mask's width";
    EXPECT_EQ(qAlpha(shown.pixel(9, 5)), 0) << "beyond the mask's height";
}

TEST(Picture, MaskedPictureShowsItsLatestPixelsAndMask)
{
    auto p = Picture::NewPicture(4, 4);
    p->Graphics().FillRect(0, 0, 4, 4);
    auto mask = Solid(4, 4, qRgb(0, 0, 0));
    p->SetMask(mask);
    EXPECT_EQ(p->Drawable().pixel(1, 1), 0xFF000000u);

    p->RGBSurface()->SetPixel(1, 1, RGB(255, 0, 0));
    EXPECT_EQ(p->Drawable().pixel(1, 1), 0xFFFF0000u) << "the picture's change";
    mask->RGBSurface()->SetPixel(1, 1, RGB(255, 255, 255));
    EXPECT_EQ(p->Drawable().pixel(1, 1), 0x00000000u) << "the mask's change";
    p->Graphics().SetForeColor(RGB(0, 0, 255));
    p->Graphics().FillRect(0, 0, 4, 4);
    EXPECT_EQ(p->Drawable().pixel(2, 2), 0xFF0000FFu) << "a whole fill";
}

} // namespace
