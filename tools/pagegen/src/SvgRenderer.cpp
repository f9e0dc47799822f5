/*
 * Turns OpenMoji colour SVG text into OpenCV images through librsvg and Cairo. SvgForLayer edits
 * the text before drawing: it adds display="none" to the groups a layer leaves out, and for
 * LineCentres it also thins every stroke. RenderSvg draws the text into a BGRA canvas and undoes
 * Cairo's premultiplied alpha. DrawnBox renders the whole view box at 10 pixels per unit and
 * measures the opaque pixels to find the drawing's extent.
 */
#include "SvgRenderer.h"

#include <opencv2/imgproc.hpp>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <regex>
#include <stdexcept>

namespace pagegen {

namespace {

bool IsLineGroup(const std::string& id) { return id.rfind("line", 0) == 0; }

// Only start tags written exactly as <g id="..." are matched, and the group named "emoji" always
// stays visible. With hideLines true, <g id="line"> becomes <g id="line" display="none">; with it
// false, the non-line groups are hidden instead.
std::string HideGroups(const std::string& svg, bool hideLines)
{
    static const std::regex groupStart(R"re(<g id="([^"]*)")re");
    std::string out;
    auto last = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), groupStart), end; it != end; ++it) {
        const std::string id = (*it)[1];
        // Copies the text between the previous match and this one unchanged.
        out.append(last, svg.cbegin() + it->position());
        out += it->str();
        if (id != "emoji" && IsLineGroup(id) == hideLines)
            out += R"( display="none")";
        last = svg.cbegin() + it->position() + it->length();
    }
    out.append(last, svg.cend());
    return out;
}

} // namespace

std::string SvgForLayer(const std::string& svg, SvgLayer layer)
{
    switch (layer) {
    case SvgLayer::Whole:
        return svg;
    case SvgLayer::Fills:
        return HideGroups(svg, true);
    case SvgLayer::Lines:
        return HideGroups(svg, false);
    case SvgLayer::LineCentres: {
        static const std::regex strokeWidth(R"re(stroke-width="[^"]*")re");
        // Every stroke-width attribute takes 0.12 units; widths set inside style attributes are
        // not matched.
        return std::regex_replace(HideGroups(svg, false), strokeWidth, R"(stroke-width="0.12")");
    }
    }
    return svg;
}

cv::Mat RenderSvg(const std::string& svg, cv::Size canvas, cv::Point2d origin, double scale)
{
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("SVG not readable: " + message);
    }
    // Zeroed so the canvas starts transparent; Cairo draws straight into this Mat's buffer, using
    // its row step as the stride.
    cv::Mat premultiplied(canvas, CV_8UC4, cv::Scalar::all(0));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        premultiplied.data, CAIRO_FORMAT_ARGB32, canvas.width, canvas.height, static_cast<int>(premultiplied.step));
    cairo_t* cr = cairo_create(surface);
    // A 72 x 72 view box fitted into a square of 72 * scale pixels gives scale pixels per unit.
    const RsvgRectangle viewport{origin.x, origin.y, 72.0 * scale, 72.0 * scale};
    const gboolean ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    cairo_destroy(cr);
    // Flushed and released before the pixels are read, and before the error check, so a failed
    // render still frees the surface.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("SVG not drawable: " + message);
    }
    // Cairo's ARGB32 is premultiplied BGRA in memory on little-endian machines.
    cv::Mat result(canvas, CV_8UC4);
    for (int y = 0; y < canvas.height; ++y) {
        const auto* in = premultiplied.ptr<cv::Vec4b>(y);
        auto* out = result.ptr<cv::Vec4b>(y);
        for (int x = 0; x < canvas.width; ++x) {
            const int a = in[x][3];
            if (a == 0) {
                out[x] = {0, 0, 0, 0};
                continue;
            }
            for (int c = 0; c < 3; ++c)
                out[x][c] = static_cast<uchar>(std::min(255, (in[x][c] * 255 + a / 2) / a));
            out[x][3] = static_cast<uchar>(a);
        }
    }
    return result;
}

cv::Rect2d DrawnBox(const std::string& svg)
{
    constexpr double kScale = 10.0;
    const cv::Mat image = RenderSvg(svg, cv::Size(720, 720), {0, 0}, kScale);
    cv::Mat alpha;
    cv::extractChannel(image, alpha, 3);
    // Alpha above 8 ignores the faintest antialiased edges; a 90-pixel offset becomes 9 units
    // after the division below.
    const cv::Rect box = cv::boundingRect(alpha > 8);
    if (box.area() == 0)
        throw std::runtime_error("SVG draws nothing");
    return {box.x / kScale, box.y / kScale, box.width / kScale, box.height / kScale};
}

} // namespace pagegen
