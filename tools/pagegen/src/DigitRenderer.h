#pragma once

#include <opencv2/core.hpp>

#include <QFont>

namespace pagegen {

// Draws region numbers in DejaVu Sans Bold. Needs a QGuiApplication.
class DigitRenderer {
public:
    DigitRenderer();

    // The number's ink, anti-aliased: CV_8U coverage 0..255, cropped to the ink's bounding box.
    cv::Mat Render(int number, int pixelSize) const;

private:
    QString family_;
};

} // namespace pagegen
