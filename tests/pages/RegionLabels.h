#pragma once

#include <QImage>

#include <vector>

// Plain connected-component labelling of a page picture, for the page checks.
namespace pagetest {

struct Labels {
    int width = 0, height = 0;
    int count = 0;              // regions, numbered 1..count
    std::vector<int> label;     // per pixel, 0 where the pixel is not part of a region
    std::vector<int> area;      // per region number (index 0 unused)

    int At(int x, int y) const { return label[static_cast<size_t>(y) * width + x]; }
};

// The grey value of every pixel (the red channel; the tests check the channels agree).
std::vector<int> GreyValues(const QImage& image);

// Labels the connected components of the pixels for which inside[i] is true,
// joining pixels across edges (4) or across edges and corners (8).
Labels LabelComponents(const std::vector<bool>& inside, int width, int height, int connectivity);

} // namespace pagetest
