#pragma once
// A small page volume for tests: 100 pages of 800 x 600, each split into four regions by a black
// cross (x 395..404, y 295..304), with one number mark in the top-left region.
//   - pixel (1, 1) of page N is the grey RGB(N, N, N), so a test can tell which page is shown;
//   - the numbers picture is white but for a black mark at x 100..119, y 100..129.

#include <QImage>
#include <string>
#include <vector>

namespace fixture {

constexpr int kCrossLeft = 395, kCrossRight = 404, kCrossTop = 295, kCrossBottom = 304;
constexpr int kMarkLeft = 100, kMarkTop = 100, kMarkRight = 119, kMarkBottom = 129;

QImage OutlinePage(int n);
QImage NumbersPage(int n);
// BMP bytes of an image.
std::string Bmp(const QImage& image);
// Writes a ZIP volume with the given entries (name, bytes), compressed or stored as they are.
void WriteVolume(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
    bool stored = false);
// The 200-entry volume of the pages above, made when the tests are built; returns its path.
std::string PageVolume();
// Writes that volume (for the build).
void WriteFixtureVolume(const std::string& path);

} // namespace fixture
