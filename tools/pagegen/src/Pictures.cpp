/*
 * Writes the picture resources: a logo drawn with Qt and two emoji from the package rendered onto
 * white. The logo and the first emoji go out as colour BMP files. The second emoji is saved as a
 * PNG in the work folder and then converted to PICT by an external convert command. EmojiOnWhite
 * does the fitting and flattens alpha onto white, and Logo builds its letters and splash drops
 * from Drop paths.
 */
#include "Pictures.h"

#include "GreyBmp.h"
#include "ImageIo.h"
#include "SvgRenderer.h"

#include <opencv2/imgproc.hpp>

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pagegen {

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// An emoji drawn as large as fits in `size` less `margin` all round, centred, on white: BGR.
cv::Mat EmojiOnWhite(const std::string& svg, cv::Size size, int margin)
{
    const cv::Rect2d drawn = DrawnBox(svg);
    // Fits the drawn part of the SVG, not its whole canvas. Example: a 36×36 drawn box in 132×176
    // with margin 4 gives scale min(124/36, 168/36) ≈ 3.44, and origin moves the box centre to the
    // image centre.
    const double scale = std::min((size.width - 2.0 * margin) / drawn.width, (size.height - 2.0 * margin) / drawn.height);
    const cv::Point2d origin(size.width / 2.0 - (drawn.x + drawn.width / 2) * scale,
                             size.height / 2.0 - (drawn.y + drawn.height / 2) * scale);
    const cv::Mat bgra = RenderSvg(svg, size, origin, scale);
    cv::Mat result(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const cv::Vec4b p = bgra.at<cv::Vec4b>(y, x);
            const double a = p[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                result.at<cv::Vec3b>(y, x)[c] = static_cast<uchar>(std::lround(p[c] * a + 255 * (1 - a)));
        }
    return result;
}

QPainterPath Drop(QPointF centre, double radius, double angleDegrees)
{
    // A drop: a round body drawn out to a point; angle 0 points it straight up.
    QPainterPath path;
    path.moveTo(0, -radius * 2.2);
    path.cubicTo(radius * 0.5, -radius * 1.3, radius, -radius * 0.7, radius, 0);
    // From the right side at 0°, a −180° sweep runs through the bottom to the left, so the lower
    // half-circle closes the body below the two curves that meet at the tip.
    path.arcTo(-radius, -radius, 2 * radius, 2 * radius, 0, -180);
    path.cubicTo(-radius, -radius * 0.7, -radius * 0.5, -radius * 1.3, 0, -radius * 2.2);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angleDegrees);
    return transform.map(path);
}

QImage Logo(const QString& family)
{
    QImage image(484, 205, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QString word = "Hueberry";
    const QColor colours[] = {{234, 60, 60}, {245, 150, 30}, {240, 200, 20}, {80, 180, 60},
                              {40, 160, 220}, {90, 90, 230}, {160, 80, 200}, {235, 90, 150}};
    QFont font(family);
    font.setBold(true);
    // The largest size at which the word, outline included, keeps clear of the edges.
    double total = 0;
    // Shrinks by 2 px from 100 until the letters' advances, overlapped by 8% (×0.92), fit in 400
    // px. That leaves 42 px each side of the 484-px image for outlines, tilt and drops.
    for (int size = 100;; size -= 2) {
        font.setPixelSize(size);
        const QFontMetricsF trial(font);
        total = 0;
        for (const QChar c : word)
            total += trial.horizontalAdvance(c) * 0.92;
        if (total <= 400)
            break;
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = (484 - total) / 2;
    const double baseline = 128;
    for (int i = 0; i < word.size(); ++i) {
        QPainterPath letter;
        letter.addText(0, 0, font, word.mid(i, 1));
        const double advance = metrics.horizontalAdvance(word[i]) * 0.92;
        QTransform place;
        // Letters alternate 8 px up with +6° and 6 px down with −6°. Each letter turns about the
        // middle of its advance because of the translate, rotate, translate-back order.
        place.translate(x + advance / 2, baseline + (i % 2 ? -8 : 6));
        place.rotate(i % 2 ? 6 : -6);
        place.translate(-advance / 2, 0);
        const QPainterPath placed = place.map(letter);
        // A thick round outline makes the letters soft and chubby; a light stripe gives them shine.
        painter.setPen(QPen(colours[i].darker(150), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // The 14 px dark stroke is drawn first; the 8 px colour stroke and fill then cover its
        // inner part, leaving a dark rim of about 3 px outside the letter.
        painter.drawPath(placed);
        painter.setPen(QPen(colours[i], 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(colours[i]);
        painter.drawPath(placed);
        painter.save();
        painter.setClipPath(placed);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
        // The rectangle goes through the same transform as the letter, so the shine follows its
        // tilt. The clip keeps the translucent white band, the top 30% of the ascent, inside the
        // glyph.
        painter.drawRect(place.mapRect(QRectF(0, -metrics.ascent(), advance * 1.2, metrics.ascent() * 0.3)));
        painter.restore();
        x += advance;
    }
    // A few colour drops splashing round the word.
    struct Splash {
        QPointF centre;
        double radius, angle;
        int colour;
    };
    // Each colour field indexes colours, which has one entry per letter of the word, so it must
    // stay in 0..7.
    const Splash drops[] = {{{26, 40}, 11, -25, 0}, {{60, 26}, 6, -10, 3}, {{452, 36}, 10, 20, 4},
                            {{428, 20}, 6, 10, 6}, {{22, 150}, 7, -15, 1}, {{458, 168}, 10, 15, 7},
                            {{424, 184}, 6, 5, 2}, {{238, 26}, 7, 0, 5}};
    for (const Splash& s : drops) {
        painter.setPen(QPen(colours[s.colour].darker(150), 3));
        painter.setBrush(colours[s.colour]);
        painter.drawPath(Drop(s.centre, s.radius, s.angle));
    }
    return image;
}

} // namespace

void WritePictures(const OpenMojiPackage& package, const std::string& resources, const std::string& workFolder)
{
    namespace fs = std::filesystem;
    const int fontId = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // value(0) gives an empty family name if the font file did not load, and the logo is then
    // drawn in whatever font Qt resolves for it.
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);
    WriteBytes(resources + "/Logo.bmp", EncodeColourBmp(FromQImage(Logo(family))));

    WriteBytes(resources + "/Dozed.bmp", EncodeColourBmp(EmojiOnWhite(package.ColourSvg("1F634"), {132, 176}, 4)));

    // The work folder must exist before SavePng writes into it.
    fs::create_directories(workFolder);
    const std::string bearPng = workFolder + "/bear.png";
    SavePng(EmojiOnWhite(package.ColourSvg("1F43B"), {118, 107}, 3), bearPng);
    // Both paths are wrapped in single quotes for the shell, and -strip drops metadata from the
    // output. A non-zero exit status, including a missing convert command, throws.
    const std::string command = "convert '" + bearPng + "' -strip PICT:'" + resources + "/bear.pict'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ImageMagick could not write bear.pict: " + command);
}

} // namespace pagegen
