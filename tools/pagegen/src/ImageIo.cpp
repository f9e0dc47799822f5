/*
 * Copies pixels between OpenCV mats and QImages row by row, reversing channel order, since the
 * mats hold blue first and the chosen Qt formats red first. Each result is freshly allocated and
 * owns its pixels. SavePng goes through ToQImage, so it accepts the same three mat types.
 */
#include "ImageIo.h"

#include <stdexcept>

namespace pagegen {

QImage ToQImage(const cv::Mat& image)
{
    QImage result;
    if (image.type() == CV_8U) {
        result = QImage(image.cols, image.rows, QImage::Format_Grayscale8);
        for (int y = 0; y < image.rows; ++y)
            std::copy_n(image.ptr(y), image.cols, result.scanLine(y));
    } else if (image.type() == CV_8UC3) {
        result = QImage(image.cols, image.rows, QImage::Format_RGB888);
        for (int y = 0; y < image.rows; ++y) {
            uchar* out = result.scanLine(y);
            const auto* in = image.ptr<cv::Vec3b>(y);
            for (int x = 0; x < image.cols; ++x) {
                // B, G, R in the mat become R, G, B in the image.
                out[3 * x] = in[x][2];
                out[3 * x + 1] = in[x][1];
                out[3 * x + 2] = in[x][0];
            }
        }
    } else if (image.type() == CV_8UC4) {
        result = QImage(image.cols, image.rows, QImage::Format_RGBA8888);
        for (int y = 0; y < image.rows; ++y) {
            uchar* out = result.scanLine(y);
            const auto* in = image.ptr<cv::Vec4b>(y);
            for (int x = 0; x < image.cols; ++x) {
                out[4 * x] = in[x][2];
                out[4 * x + 1] = in[x][1];
                out[4 * x + 2] = in[x][0];
                // Alpha is copied unchanged into a non-premultiplied format.
                out[4 * x + 3] = in[x][3];
            }
        }
    } else {
        // Any other type, such as float or 32-bit integer mats, is refused.
        throw std::invalid_argument("ToQImage: unsupported image type");
    }
    return result;
}

cv::Mat FromQImage(const QImage& image)
{
    // Any input format is converted to RGB888 first, so alpha is dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat result(rgb.height(), rgb.width(), CV_8UC3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* in = rgb.constScanLine(y);
        auto* out = result.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = cv::Vec3b(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
    return result;
}

void SavePng(const cv::Mat& image, const std::string& path)
{
    if (!ToQImage(image).save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

} // namespace pagegen
