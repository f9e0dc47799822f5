#pragma once

#include <opencv2/core.hpp>

#include <QImage>

#include <string>

namespace pagegen {

// Copies between OpenCV images (CV_8U grey, CV_8UC3 BGR, CV_8UC4 BGRA) and QImage.
QImage ToQImage(const cv::Mat& image);
cv::Mat FromQImage(const QImage& image); // CV_8UC3, BGR

// Saves as PNG; throws std::runtime_error on failure.
void SavePng(const cv::Mat& image, const std::string& path);

} // namespace pagegen
