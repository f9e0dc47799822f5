#pragma once

#include <opencv2/core.hpp>

#include <string>

namespace pagegen {

// An 8-bit BMP with a 256-entry grey palette, uncompressed, rows bottom-up.
std::string EncodeGreyBmp(const cv::Mat& grey);

// A 24-bit BMP of a BGR image.
std::string EncodeColourBmp(const cv::Mat& bgr);

} // namespace pagegen
