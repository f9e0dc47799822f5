/*
 * Registers the bold font file with Qt's font database at construction and keeps its family name,
 * throwing std::runtime_error when the file cannot be loaded. Render draws a number centred in a
 * square white image, turns grey levels into ink coverage and crops to the ink.
 */
#include "DigitRenderer.h"

#include <opencv2/imgproc.hpp>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace pagegen {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

DigitRenderer::DigitRenderer()
{
    const int id = QFontDatabase::addApplicationFont(kFontFile);
    if (id < 0)
        throw std::runtime_error(std::string("font missing: ") + kFontFile + " (package fonts-dejavu-core)");
    // value(0) gives an empty family name when the font database reports none.
    family_ = QFontDatabase::applicationFontFamilies(id).value(0);
}

cv::Mat DigitRenderer::Render(int number, int pixelSize) const
{
    QFont font(family_);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A square four times the pixel size leaves room for several digits: size 20 gives an 80 x 80
    // image.
    const int side = pixelSize * 4;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::number(number));
    }
    cv::Mat coverage(side, side, CV_8U);
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x)
            coverage.at<uchar>(y, x) = static_cast<uchar>(255 - qGray(line[x]));
    }
    // The box covers the non-zero pixels; clone gives the result its own data instead of a view
    // into the whole square.
    return coverage(cv::boundingRect(coverage)).clone();
}

} // namespace pagegen
