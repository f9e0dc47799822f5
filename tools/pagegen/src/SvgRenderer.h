#pragma once

#include <opencv2/core.hpp>

#include <string>

namespace pagegen {

// The layers of one OpenMoji colour SVG, rendered separately. OpenMoji draws every picture in
// groups: black strokes in groups whose id begins with "line", fills in the others.
enum class SvgLayer {
    Whole,      // everything, as the artist meant it
    Fills,      // the colour groups only
    Lines,      // the line groups only, strokes at their drawn width
    LineCentres // the line groups with hairline strokes: the centres of the artist's strokes
};

// Rewrites the SVG text so that only the given layer is drawn.
std::string SvgForLayer(const std::string& svg, SvgLayer layer);

// Renders SVG text onto a transparent canvas of the given size; the SVG's 72 x 72 view box
// is placed with its top-left corner at `origin` and `scale` canvas pixels per unit.
// Result: CV_8UC4, BGRA, not premultiplied. Throws std::runtime_error on bad SVG.
cv::Mat RenderSvg(const std::string& svg, cv::Size canvas, cv::Point2d origin, double scale);

// The bounding box of what the SVG draws, in view-box units.
cv::Rect2d DrawnBox(const std::string& svg);

} // namespace pagegen
