#include "PageBuilder.h"

#include "Swatches.h"
#include "SvgRenderer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

namespace pagegen {

namespace {

// Stand-ins for the colours of the sky and the ground until the drawing's own colours are known.
constexpr int kSkyMark = 100, kGroundMark = 101;

// The sky and the ground take colours the drawing does not use where possible, so that they
// never blend with it: the sky light blue, else cream, pale pink or white; the ground the
// colour asked for, else light green, ochre, green or bright green.
void ChooseSkyAndGround(std::vector<int>& swatchOfLabel, int groundSwatch)
{
    std::set<int> used;
    for (const int swatch : swatchOfLabel)
        if (swatch != kSkyMark && swatch != kGroundMark)
            used.insert(swatch);
    auto firstFree = [&](std::initializer_list<int> choices) {
        for (const int choice : choices)
            if (choice != 0 && !used.count(choice))
                return choice;
        return *choices.begin() != 0 ? *choices.begin() : *(choices.begin() + 1);
    };
    const int sky = firstFree({kSkySwatch, 6, 3, 16});
    used.insert(sky);
    const int ground = firstFree({groundSwatch, kGroundSwatch, 18, 7, 8});
    for (int& swatch : swatchOfLabel)
        swatch = swatch == kSkyMark ? sky : swatch == kGroundMark ? ground : swatch;
}

// ---- Fill colours -------------------------------------------------------------------------

// The distinct fill colours of the picture, most used first, and each pixel's colour class:
// 0 where nothing is filled, else 1 + index of its colour.
struct FillClasses {
    std::vector<Rgb> colours;
    cv::Mat classes; // CV_32S
};

FillClasses ClassifyFills(const cv::Mat& fills)
{
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < fills.rows; ++y) {
        const auto* row = fills.ptr<cv::Vec4b>(y);
        for (int x = 0; x < fills.cols; ++x)
            if (row[x][3] == 255)
                ++counts[(row[x][2] << 16) | (row[x][1] << 8) | row[x][0]];
    }
    std::vector<std::pair<int, std::uint32_t>> ranked;
    for (const auto& [colour, count] : counts)
        if (count >= 40)
            ranked.emplace_back(-count, colour);
    std::sort(ranked.begin(), ranked.end());
    FillClasses result;
    for (const auto& entry : ranked)
        result.colours.push_back({static_cast<std::uint8_t>(entry.second >> 16),
                                  static_cast<std::uint8_t>(entry.second >> 8),
                                  static_cast<std::uint8_t>(entry.second)});
    result.classes = cv::Mat(fills.size(), CV_32S, cv::Scalar(0));
    for (int y = 0; y < fills.rows; ++y) {
        const auto* row = fills.ptr<cv::Vec4b>(y);
        auto* out = result.classes.ptr<int>(y);
        for (int x = 0; x < fills.cols; ++x) {
            if (row[x][3] < 128 || result.colours.empty())
                continue;
            int best = 0, bestDistance = INT32_MAX;
            for (size_t i = 0; i < result.colours.size(); ++i) {
                const Rgb& c = result.colours[i];
                const int dr = c.r - row[x][2], dg = c.g - row[x][1], db = c.b - row[x][0];
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i) + 1;
                }
            }
            out[x] = best;
        }
    }
    return result;
}

// ---- Cells: areas of one fill colour between the artist's strokes ----------------------------

struct Cells {
    cv::Mat labels; // CV_32S, 0..count-1 for every pixel
    std::vector<int> colourClass;
    int count = 0;
};

Cells FindCells(const cv::Mat& classes, int classCount, const cv::Mat& strokes)
{
    Cells cells;
    cells.labels = cv::Mat(classes.size(), CV_32S, cv::Scalar(-1));
    for (int k = 0; k <= classCount; ++k) {
        cv::Mat mask = (classes == k) & ~strokes;
        cv::Mat components;
        const int n = cv::connectedComponents(mask, components, 4, CV_32S);
        for (int c = 1; c < n; ++c)
            cells.colourClass.push_back(k);
        for (int y = 0; y < mask.rows; ++y) {
            const int* in = components.ptr<int>(y);
            int* out = cells.labels.ptr<int>(y);
            for (int x = 0; x < mask.cols; ++x)
                if (in[x] > 0)
                    out[x] = cells.count + in[x] - 1;
        }
        cells.count += n - 1;
    }
    if (cells.count == 0)
        throw std::runtime_error("picture has no areas");
    // Stroke pixels go to the nearest cell, so that cell borders run along the stroke centres.
    cv::Mat sources = cells.labels < 0;
    cv::Mat distance, nearest;
    cv::distanceTransform(sources, distance, nearest, cv::DIST_L2, cv::DIST_MASK_5, cv::DIST_LABEL_PIXEL);
    std::vector<int> cellOfSource(static_cast<size_t>(sources.total()) + 1, -1);
    for (int y = 0; y < sources.rows; ++y)
        for (int x = 0; x < sources.cols; ++x)
            if (!sources.at<uchar>(y, x))
                cellOfSource[nearest.at<int>(y, x)] = cells.labels.at<int>(y, x);
    for (int y = 0; y < sources.rows; ++y)
        for (int x = 0; x < sources.cols; ++x)
            if (sources.at<uchar>(y, x))
                cells.labels.at<int>(y, x) = cellOfSource[nearest.at<int>(y, x)];
    return cells;
}

cv::Mat BorderPixels(const cv::Mat& labels)
{
    cv::Mat border(labels.size(), CV_8U, cv::Scalar(0));
    for (int y = 0; y < labels.rows; ++y) {
        const int* row = labels.ptr<int>(y);
        const int* below = y + 1 < labels.rows ? labels.ptr<int>(y + 1) : nullptr;
        uchar* out = border.ptr<uchar>(y);
        for (int x = 0; x < labels.cols; ++x) {
            if ((x + 1 < labels.cols && row[x] != row[x + 1]) || (below && row[x] != below[x]))
                out[x] = 255;
        }
    }
    return border;
}

struct Merger {
    std::vector<int> parent;
    explicit Merger(int n) : parent(static_cast<size_t>(n)) { std::iota(parent.begin(), parent.end(), 0); }
    int Root(int i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
};

// Merges cells too narrow to hold a number into a neighbour. The artist's strokes are the
// borders that matter, so a cell first joins the neighbour it meets away from the strokes
// (a fill that spills past its outline joins what lies outside); failing that one of the same
// suggested colour, else the one sharing the longest border. Returns the merged label image.
cv::Mat MergeNarrowCells(const Cells& cells, const cv::Mat& strokes, const std::vector<int>& swatchOfCell,
                         double minRadius, int minOpenBorder, std::vector<int>& swatchOfLabel)
{
    cv::Mat labels = cells.labels.clone();
    std::vector<int> swatch = swatchOfCell;
    int count = cells.count;
    for (int round = 0; round < 40; ++round) {
        std::vector<int> area(count, 0);
        std::vector<float> radius(count, 0.f);
        std::map<std::pair<int, int>, int> shared, open;
        cv::Mat inside = ~BorderPixels(labels), distance;
        cv::distanceTransform(inside, distance, cv::DIST_L2, cv::DIST_MASK_5);
        for (int y = 0; y < labels.rows; ++y) {
            const int* row = labels.ptr<int>(y);
            const float* d = distance.ptr<float>(y);
            for (int x = 0; x < labels.cols; ++x) {
                ++area[row[x]];
                radius[row[x]] = std::max(radius[row[x]], d[x]);
                const bool onStroke = strokes.at<uchar>(y, x) != 0;
                if (x + 1 < labels.cols && row[x] != row[x + 1]) {
                    ++shared[std::minmax(row[x], row[x + 1])];
                    if (!onStroke)
                        ++open[std::minmax(row[x], row[x + 1])];
                }
                if (y + 1 < labels.rows) {
                    const int below = labels.at<int>(y + 1, x);
                    if (below != row[x]) {
                        ++shared[std::minmax(row[x], below)];
                        if (!onStroke)
                            ++open[std::minmax(row[x], below)];
                    }
                }
            }
        }
        std::vector<int> order;
        for (int i = 0; i < count; ++i)
            if (area[i] > 0 && radius[i] < minRadius)
                order.push_back(i);
        if (order.empty())
            break;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return std::tie(radius[a], a) < std::tie(radius[b], b); });
        Merger merger(count);
        std::vector<bool> touched(count, false);
        for (int small : order) {
            if (touched[small])
                continue;
            int best = -1;
            std::tuple<int, int, int, int> bestKey{-1, -1, -1, -1};
            for (const auto& [pair, length] : shared) {
                if (pair.first != small && pair.second != small)
                    continue;
                const int other = pair.first == small ? pair.second : pair.first;
                if (touched[other])
                    continue;
                const auto openLength = open.find(pair);
                const int openBorder = openLength == open.end() || openLength->second < minOpenBorder ? 0 : openLength->second;
                const std::tuple<int, int, int, int> key{openBorder, swatch[other] == swatch[small] ? 1 : 0, length, -other};
                if (key > bestKey) {
                    bestKey = key;
                    best = other;
                }
            }
            if (best < 0)
                continue;
            // The bigger of the two keeps its colour.
            const int keep = area[best] >= area[small] ? best : small;
            const int gone = keep == best ? small : best;
            merger.parent[gone] = keep;
            // A cell that is itself too narrow takes no second merge this round; a big one may
            // take in any number of small neighbours.
            touched[small] = true;
            if (radius[best] < minRadius)
                touched[best] = true;
        }
        std::vector<int> newLabel(count, -1), newSwatch;
        int next = 0;
        for (int i = 0; i < count; ++i)
            if (area[i] > 0 && merger.Root(i) == i) {
                newLabel[i] = next++;
                newSwatch.push_back(swatch[i]);
            }
        for (int y = 0; y < labels.rows; ++y) {
            int* row = labels.ptr<int>(y);
            for (int x = 0; x < labels.cols; ++x)
                row[x] = newLabel[merger.Root(row[x])];
        }
        swatch = newSwatch;
        count = next;
    }
    swatchOfLabel = swatch;
    return labels;
}

// Smooths the borders between labels: every pixel takes the label whose blurred indicator is
// strongest there.
cv::Mat SmoothLabels(const cv::Mat& labels, int count, double sigma)
{
    cv::Mat best(labels.size(), CV_32F, cv::Scalar(-1.f));
    cv::Mat result = labels.clone();
    const int pad = static_cast<int>(std::ceil(sigma * 3)) + 1;
    const cv::Rect whole(0, 0, labels.cols, labels.rows);
    for (int label = 0; label < count; ++label) {
        cv::Mat mask = labels == label;
        const cv::Rect box = cv::boundingRect(mask);
        if (box.area() == 0)
            continue;
        const cv::Rect area = cv::Rect(box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad) & whole;
        cv::Mat indicator;
        mask(area).convertTo(indicator, CV_32F, 1.0 / 255.0);
        cv::GaussianBlur(indicator, indicator, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
        for (int y = 0; y < area.height; ++y) {
            const float* v = indicator.ptr<float>(y);
            float* b = best.ptr<float>(y + area.y) + area.x;
            int* r = result.ptr<int>(y + area.y) + area.x;
            for (int x = 0; x < area.width; ++x)
                if (v[x] > b[x]) {
                    b[x] = v[x];
                    r[x] = label;
                }
        }
    }
    return result;
}

// ---- Lines ----------------------------------------------------------------------------------

// Draws lines of even width round the centre pixels, anti-aliased, at page resolution.
cv::Mat DrawLines(const cv::Mat& centres, int supersample, double halfWidth, cv::Size page)
{
    cv::Mat distance;
    cv::distanceTransform(~centres, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    cv::Mat coverage(centres.size(), CV_32F);
    for (int y = 0; y < centres.rows; ++y) {
        const float* d = distance.ptr<float>(y);
        float* c = coverage.ptr<float>(y);
        for (int x = 0; x < centres.cols; ++x)
            c[x] = std::clamp(static_cast<float>(halfWidth + 0.5 - d[x] / supersample), 0.f, 1.f);
    }
    cv::Mat small;
    cv::resize(coverage, small, page, 0, 0, cv::INTER_AREA);
    cv::Mat outline(page, CV_8U);
    for (int y = 0; y < page.height; ++y) {
        const float* c = small.ptr<float>(y);
        uchar* o = outline.ptr<uchar>(y);
        for (int x = 0; x < page.width; ++x) {
            // Nearly covered pixels join the pure black core; nearly bare ones stay white.
            const float v = c[x] >= 0.9f ? 1.f : (c[x] <= 0.03f ? 0.f : c[x]);
            o[x] = static_cast<uchar>(std::lround(255.0 * (1.0 - v)));
        }
    }
    return outline;
}

void DrawFrame(cv::Mat& centres, int supersample, double frameWidth)
{
    // Frame centre line at half the frame width; the outer half of the line falls off the page.
    const int inset = static_cast<int>(std::lround((frameWidth - 3.5) * supersample));
    const int offset = std::max(0, inset);
    cv::rectangle(centres, cv::Point(offset, offset),
                  cv::Point(centres.cols - 1 - offset, centres.rows - 1 - offset), cv::Scalar(255), 1);
    if (inset > 0) {
        centres.rowRange(0, inset).setTo(255);
        centres.rowRange(centres.rows - inset, centres.rows).setTo(255);
        centres.colRange(0, inset).setTo(255);
        centres.colRange(centres.cols - inset, centres.cols).setTo(255);
    }
}

int MajorityLabel(const cv::Mat& components, int component, const cv::Rect& box, const cv::Mat& outline,
                  const cv::Mat& labels, int supersample)
{
    std::map<int, int> votes;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (components.at<int>(y, x) == component) {
                const int weight = outline.at<uchar>(y, x) == 255 ? 4 : 1;
                votes[labels.at<int>(y * supersample + supersample / 2, x * supersample + supersample / 2)] += weight;
            }
    int best = -1, bestVotes = -1;
    for (const auto& [label, count] : votes)
        if (count > bestVotes) {
            best = label;
            bestVotes = count;
        }
    return best;
}

// The background below the ground level becomes a region of its own, the ground; the drawing
// keeps all of its areas, so the ground line runs over the background only.
void AddGround(cv::Mat& labels, std::vector<int>& swatchOfLabel, int level)
{
    const int groundLabel = static_cast<int>(swatchOfLabel.size());
    swatchOfLabel.push_back(kGroundMark);
    std::vector<bool> background(swatchOfLabel.size(), false);
    for (int x = 0; x < labels.cols; ++x)
        background[labels.at<int>(labels.rows - 1, x)] = true;
    for (int y = std::max(0, level); y < labels.rows; ++y) {
        int* row = labels.ptr<int>(y);
        for (int x = 0; x < labels.cols; ++x)
            if (background[row[x]] && swatchOfLabel[row[x]] == kSkyMark)
                row[x] = groundLabel;
    }
}

// Where two white pieces meet only corner to corner, a fill that crosses corners would run
// from one into the other: the darker of the two touching pixels joins the line.
void SeverCornerContacts(cv::Mat& outline)
{
    for (int round = 0; round < 8; ++round) {
        cv::Mat pieces;
        cv::connectedComponents(outline > 0, pieces, 4, CV_32S);
        bool changed = false;
        for (int y = 0; y + 1 < outline.rows; ++y)
            for (int x = 0; x < outline.cols; ++x)
                for (const int dx : {-1, 1}) {
                    const int nx = x + dx;
                    if (nx < 0 || nx >= outline.cols)
                        continue;
                    const int a = pieces.at<int>(y, x), b = pieces.at<int>(y + 1, nx);
                    if (!a || !b || a == b)
                        continue;
                    uchar& p = outline.at<uchar>(y, x);
                    uchar& q = outline.at<uchar>(y + 1, nx);
                    (p <= q ? p : q) = 0;
                    changed = true;
                }
        if (!changed)
            return;
    }
}

// The artist's strokes kept as decoration, without the short bits that hug a region border:
// drawn at full line width those would only make bumps on the border.
cv::Mat Decoration(const cv::Mat& candidates, const cv::Mat& borderDistance, double hugDistance, int shortLength)
{
    cv::Mat components, stats, centroids;
    const int n = cv::connectedComponentsWithStats(candidates, components, stats, centroids, 8, CV_32S);
    std::vector<float> farthest(n, 0.f);
    for (int y = 0; y < components.rows; ++y) {
        const int* c = components.ptr<int>(y);
        const float* d = borderDistance.ptr<float>(y);
        for (int x = 0; x < components.cols; ++x)
            if (c[x])
                farthest[c[x]] = std::max(farthest[c[x]], d[x]);
    }
    std::vector<uchar> keep(n, 0);
    for (int i = 1; i < n; ++i) {
        const int length = std::max(stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        keep[i] = (farthest[i] > hugDistance || length >= shortLength) ? 255 : 0;
    }
    cv::Mat result(candidates.size(), CV_8U);
    for (int y = 0; y < components.rows; ++y) {
        const int* c = components.ptr<int>(y);
        uchar* r = result.ptr<uchar>(y);
        for (int x = 0; x < components.cols; ++x)
            r[x] = keep[c[x]];
    }
    return result;
}

// The label that owns most of the ring round a piece, other than the piece's own; one of the
// same suggested colour when there is one. -1 when the ring holds no other label.
int NeighbourLabel(const cv::Mat& labels, const cv::Mat& ring, int own, const std::vector<int>& swatchOfLabel)
{
    std::map<int, int> counts;
    for (int y = 0; y < labels.rows; ++y) {
        const uchar* r = ring.ptr<uchar>(y);
        const int* l = labels.ptr<int>(y);
        for (int x = 0; x < labels.cols; ++x)
            if (r[x] && l[x] != own)
                ++counts[l[x]];
    }
    int best = -1;
    std::pair<int, int> bestKey{-1, -1};
    for (const auto& [label, count] : counts) {
        const std::pair<int, int> key{swatchOfLabel[label] == swatchOfLabel[own] ? 1 : 0, count};
        if (key > bestKey) {
            bestKey = key;
            best = label;
        }
    }
    return best;
}

} // namespace

bool PlaceBox(const cv::Mat& usable, cv::Size ink, int clearance, int preferred, cv::Point2d target,
              cv::Point& topLeft)
{
    const cv::Size kernel(ink.width + 2 * clearance, ink.height + 2 * clearance);
    if (kernel.width > usable.cols || kernel.height > usable.rows)
        return false;
    cv::Mat fits;
    cv::erode(usable, fits, cv::getStructuringElement(cv::MORPH_RECT, kernel), cv::Point(0, 0), 1,
              cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::Mat padded;
    cv::copyMakeBorder(usable, padded, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::Mat distance;
    cv::distanceTransform(padded, distance, cv::DIST_L2, cv::DIST_MASK_5);
    double bestScore = -1e18;
    bool found = false;
    for (int y = 0; y + kernel.height <= usable.rows; ++y)
        for (int x = 0; x + kernel.width <= usable.cols; ++x) {
            if (!fits.at<uchar>(y, x))
                continue;
            const double cx = x + kernel.width / 2.0, cy = y + kernel.height / 2.0;
            const float d = distance.at<float>(static_cast<int>(cy) + 1, static_cast<int>(cx) + 1);
            const double score = std::min<double>(d, preferred) * 1000.0 - std::hypot(cx - target.x, cy - target.y);
            if (score > bestScore) {
                bestScore = score;
                topLeft = {x + clearance, y + clearance};
                found = true;
            }
        }
    return found;
}

cv::Mat Page::Coloured(bool withNumbers) const
{
    cv::Mat image(outline.size(), CV_8UC3);
    for (int y = 0; y < outline.rows; ++y)
        for (int x = 0; x < outline.cols; ++x) {
            const int region = regionMap.at<int>(y, x);
            const double v = outline.at<uchar>(y, x) / 255.0;
            Rgb c{255, 255, 255};
            if (region > 0)
                c = Swatches()[regions[region - 1].swatch - 1];
            double n = withNumbers ? numbers.at<uchar>(y, x) / 255.0 : 1.0;
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(c.b * v * n), static_cast<uchar>(c.g * v * n),
                                                  static_cast<uchar>(c.r * v * n));
        }
    return image;
}

Page BuildPage(const std::string& svg, const DigitRenderer& digits, const PageOptions& options)
{
    const int ss = options.supersample;
    const cv::Size canvas(options.page.width * ss, options.page.height * ss);

    // Place the drawing: its drawn box scaled to fit the fit box, centred on the page.
    const cv::Rect2d drawn = DrawnBox(svg);
    // With a ground, the drawing stands on it: it fits a lower box whose bottom is the ground.
    const bool ground = options.groundSwatch != 0;
    const cv::Size fit = ground ? options.groundFitBox : options.fitBox;
    const double scale = std::min(fit.width / drawn.width, fit.height / drawn.height) * ss;
    const double top = (options.page.height - options.fitBox.height) / 2.0 * ss;
    const double groundLevel = top + fit.height * ss;
    const cv::Point2d origin(canvas.width / 2.0 - (drawn.x + drawn.width / 2) * scale,
                             ground ? groundLevel - (drawn.y + drawn.height) * scale
                                    : canvas.height / 2.0 - (drawn.y + drawn.height / 2) * scale);

    const cv::Mat fills = RenderSvg(SvgForLayer(svg, SvgLayer::Fills), canvas, origin, scale);
    cv::Mat strokes, centres;
    cv::extractChannel(RenderSvg(SvgForLayer(svg, SvgLayer::Lines), canvas, origin, scale), strokes, 3);
    cv::extractChannel(RenderSvg(SvgForLayer(svg, SvgLayer::LineCentres), canvas, origin, scale), centres, 3);
    strokes = strokes >= 128;
    centres = centres >= 96;

    // Cells of one colour between strokes, their suggested colours, then the narrow ones merged.
    const FillClasses fillClasses = ClassifyFills(fills);
    const Cells cells = FindCells(fillClasses.classes, static_cast<int>(fillClasses.colours.size()), strokes);
    std::vector<int> swatchOfCell(cells.count);
    {
        std::vector<bool> touchesEdge(cells.count, false);
        for (int x = 0; x < canvas.width; ++x) {
            touchesEdge[cells.labels.at<int>(0, x)] = true;
            touchesEdge[cells.labels.at<int>(canvas.height - 1, x)] = true;
        }
        for (int y = 0; y < canvas.height; ++y) {
            touchesEdge[cells.labels.at<int>(y, 0)] = true;
            touchesEdge[cells.labels.at<int>(y, canvas.width - 1)] = true;
        }
        for (int i = 0; i < cells.count; ++i) {
            const int k = cells.colourClass[i];
            swatchOfCell[i] = k > 0 ? SwatchFor(fillClasses.colours[k - 1]) : (touchesEdge[i] ? kSkyMark : kWhiteSwatch);
        }
    }
    std::vector<int> swatchOfLabel;
    cv::Mat labels = MergeNarrowCells(cells, strokes, swatchOfCell, options.minCellRadius * ss, 2, swatchOfLabel);
    if (ground)
        AddGround(labels, swatchOfLabel, static_cast<int>(std::lround(groundLevel)) - ss);
    labels = SmoothLabels(labels, static_cast<int>(swatchOfLabel.size()), options.smoothing * ss);
    ChooseSkyAndGround(swatchOfLabel, options.groundSwatch);

    const double halfWidth = options.lineWidth / 2.0;
    cv::Mat forcedBlack(options.page, CV_8U, cv::Scalar(0));
    cv::Mat erased(canvas, CV_8U, cv::Scalar(0));
    Page page;
    for (int pass = 0;; ++pass) {
        // Line centres: the borders between regions, the frame, and the artist's strokes as
        // decoration where they do not run along a border already.
        cv::Mat borders = BorderPixels(labels);
        DrawFrame(borders, ss, options.frameWidth);
        cv::Mat borderDistance;
        cv::distanceTransform(~borders, borderDistance, cv::DIST_L2, cv::DIST_MASK_5);
        const cv::Mat decoration = Decoration(centres & (borderDistance > 2.5 * ss) & ~erased, borderDistance,
                                              (options.lineWidth + 2) * ss, 12 * ss);

        page.outline = DrawLines(borders | decoration, ss, halfWidth, options.page);
        page.outline.setTo(0, forcedBlack);
        SeverCornerContacts(page.outline);
        page.numbers = cv::Mat(options.page, CV_8U, cv::Scalar(255));
        page.regions.clear();

        cv::Mat components, stats, centroids;
        const int n = cv::connectedComponentsWithStats(page.outline > 0, components, stats, centroids, 8, CV_32S);
        page.regionMap = cv::Mat(options.page, CV_32S, cv::Scalar(0));
        bool reshaped = false;
        for (int c = 1; c < n; ++c) {
            const cv::Rect box(stats.at<int>(c, cv::CC_STAT_LEFT), stats.at<int>(c, cv::CC_STAT_TOP),
                               stats.at<int>(c, cv::CC_STAT_WIDTH), stats.at<int>(c, cv::CC_STAT_HEIGHT));
            const int area = stats.at<int>(c, cv::CC_STAT_AREA);
            const cv::Mat piece = components(box) == c;
            auto makeBlack = [&] {
                forcedBlack(box).setTo(255, piece);
                page.outline(box).setTo(0, piece);
            };
            if (area < options.minRegionArea) {
                makeBlack();
                continue;
            }
            const int label = MajorityLabel(components, c, box, page.outline, labels, ss);
            Region region;
            region.swatch = swatchOfLabel[label];
            region.area = area;
            region.box = box;
            const cv::Mat usable = piece & (page.outline(box) == 255);
            // The background's number goes to its top, where the sky is; others to their middle.
            const bool background = box.x == 0 || box.y == 0 || box.br().x == options.page.width || box.br().y == options.page.height
                || (box.x <= options.frameWidth + 2 && box.y <= options.frameWidth + 2);
            const cv::Point2d target = background ? cv::Point2d(box.width / 2.0, 0)
                                                  : cv::Point2d(centroids.at<double>(c, 0) - box.x, centroids.at<double>(c, 1) - box.y);
            cv::Mat ink;
            cv::Point topLeft;
            bool placed = false;
            for (int size = options.numberSize; size >= options.minNumberSize && !placed; --size) {
                ink = digits.Render(region.swatch, size);
                placed = PlaceBox(usable, ink.size(), options.numberClearance, options.preferredBorderDistance,
                                  target, topLeft);
                region.numberSize = size;
            }
            if (!placed) {
                // A closed piece with no room for a number. A small round one becomes a black
                // dot (eyes, nostrils); otherwise it opens into its neighbour: the artist's
                // strokes that close it are dropped, or else it joins the neighbouring region.
                cv::Mat inner;
                cv::distanceTransform(piece, inner, cv::DIST_L2, cv::DIST_MASK_5);
                double radius = 0;
                cv::minMaxLoc(inner, nullptr, &radius);
                const bool round = radius >= 0.5 * std::sqrt(area / M_PI);
                if (pass >= 8 || (area <= options.dotArea && round)) {
                    makeBlack();
                    continue;
                }
                cv::Mat big, near;
                cv::resize(components == c, big, canvas, 0, 0, cv::INTER_NEAREST);
                const int reach = static_cast<int>((halfWidth + 3) * ss) * 2 + 1;
                cv::dilate(big, near, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(reach, reach)));
                if (cv::countNonZero(decoration & near) > 0) {
                    erased.setTo(255, near);
                    reshaped = true;
                    continue;
                }
                const int neighbour = NeighbourLabel(labels, near & ~big, label, swatchOfLabel);
                if (neighbour < 0) {
                    makeBlack();
                    continue;
                }
                labels.setTo(neighbour, near & (labels == label));
                reshaped = true;
                continue;
            }
            region.numberBox = cv::Rect(box.x + topLeft.x, box.y + topLeft.y, ink.cols, ink.rows);
            cv::Mat target8 = page.numbers(region.numberBox);
            cv::subtract(target8, ink, target8);
            page.regions.push_back(region);
            page.regionMap(box).setTo(static_cast<int>(page.regions.size()), piece);
        }
        if (!reshaped)
            break;
    }
    return page;
}

} // namespace pagegen
