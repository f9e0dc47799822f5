/*
 * Converts a page picture to per-pixel grey values and labels the connected regions of chosen
 * pixels with a stack-based flood fill. GreyValues reads the red channel alone after converting to
 * 32-bit RGB. LabelComponents gives each unlabelled inside pixel's component the next number, in
 * row-major scan order, and counts its pixels as it fills.
 */
#include "RegionLabels.h"

namespace pagetest {

std::vector<int> GreyValues(const QImage& image)
{
    // Converting first means every source format can be read as one QRgb per pixel along each scan
    // line.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<int> values;
    values.reserve(static_cast<size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            values.push_back(qRed(line[x]));
    }
    return values;
}

Labels LabelComponents(const std::vector<bool>& inside, int width, int height, int connectivity)
{
    Labels result;
    result.width = width;
    result.height = height;
    result.label.assign(inside.size(), 0);
    // Slot 0 is a placeholder, so region numbers index area directly, and label 0 can mean
    // outside.
    result.area.assign(1, 0);
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        // Skips pixels that are outside or were already reached by an earlier fill, so each
        // component is filled exactly once, starting from its first pixel in scan order.
        if (!inside[start] || result.label[start])
            continue;
        const int id = ++result.count;
        result.area.push_back(0);
        // Pixels are marked when pushed rather than when popped, so no pixel enters the stack
        // twice and each is counted once in area.
        result.label[start] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++result.area[id];
            const int px = p % width, py = p / width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // With connectivity 4 the four diagonal offsets are skipped; any other value
                    // also joins pixels across corners.
                    if ((dx == 0 && dy == 0) || (connectivity == 4 && dx != 0 && dy != 0))
                        continue;
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        continue;
                    const int q = y * width + x;
                    if (inside[q] && !result.label[q]) {
                        result.label[q] = id;
                        stack.push_back(q);
                    }
                }
        }
    }
    return result;
}

} // namespace pagetest
