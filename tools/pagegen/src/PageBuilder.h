#pragma once

#include "DigitRenderer.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace pagegen {

struct PageOptions {
    cv::Size page{800, 600};
    int supersample = 2;           // working resolution: page size times this
    cv::Size fitBox{740, 530};     // the drawing is scaled to fit this box, centred
    int groundSwatch = 0;          // when not 0: a ground of this colour under the drawing
    cv::Size groundFitBox{740, 470}; // the box for the drawing above the ground, at the top
    double lineWidth = 7.0;        // region borders and decoration, page pixels
    double frameWidth = 6.0;       // the black frame round the page
    double smoothing = 1.6;        // sigma of the region-border smoothing, page pixels
    double minCellRadius = 17.0;   // fill areas narrower than this merge into a neighbour
    int minRegionArea = 150;       // white pieces smaller than this become line
    int dotArea = 450;             // closed pieces up to this size that hold no number turn black
    int numberSize = 20;           // DejaVu Sans Bold pixel size, shrunk down to minNumberSize
    int minNumberSize = 15;
    int numberClearance = 4;       // white pixels round a number's ink
    int preferredBorderDistance = 45;
};

struct Region {
    int swatch = 0;        // suggested colour, 1..20, which is also its number
    int area = 0;          // non-black pixels
    cv::Rect box;          // bounding box of its pixels
    cv::Rect numberBox;    // bounding box of its number's ink
    int numberSize = 0;
};

struct Page {
    cv::Mat outline;    // CV_8U, 0 = line core, 255 = white, grey at the lines' edges
    cv::Mat numbers;    // CV_8U, dark digits on white
    cv::Mat regionMap;  // CV_32S, 1 + index into regions for every non-black outline pixel, else 0
    std::vector<Region> regions;

    // The page coloured as suggested, with the numbers: CV_8UC3, BGR.
    cv::Mat Coloured(bool withNumbers) const;
};

// Turns one OpenMoji colour SVG into a colour-by-number page.
Page BuildPage(const std::string& svg, const DigitRenderer& digits, const PageOptions& options = {});

// Places an ink box of `ink` size inside the white mask (CV_8U, 255 = usable) with `clearance`
// pixels to spare all round: as far from the mask's edge as possible up to `preferred`, then as
// close to `target` as possible. Returns false when it does not fit anywhere.
bool PlaceBox(const cv::Mat& usable, cv::Size ink, int clearance, int preferred, cv::Point2d target,
              cv::Point& topLeft);

} // namespace pagegen
