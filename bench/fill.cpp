// Seed fill on 800 x 600 pages: pages with anti-aliased outlines, and the fill's worst shapes drawn
// in pure black (a comb of 1-pixel teeth, a spiral with 2-pixel walls), each worst shape first
// checked against a plain reference fill. Our fill against OpenCV's cv::floodFill (4-connected,
// same page, same seed), and against writing every pixel of the page once (a memset) as the floor.
//
// Each iteration fills the region alternately with two colours, so the page needs no reset.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "classlib/picture/SeedFill.h"

#if HUEBERRY_BENCH_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

struct Page {
    QImage image;
    QPoint seed;
};

QPainter& OutlinePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return painter;
}

QImage WhitePage()
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// One open region of about 90 % of the page: a frame with a few small shapes inside.
Page OpenPage()
{
    QImage image = WhitePage();
    QPainter painter(&image);
    OutlinePainter(painter);
    painter.drawRect(QRectF(6.5, 6.5, 787, 587));
    painter.drawEllipse(QPointF(200.5, 180.5), 70, 50);
    painter.drawEllipse(QPointF(560.5, 400.5), 90, 60);
    painter.drawRect(QRectF(420.5, 90.5, 120, 80));
    painter.drawLine(QPointF(100, 450), QPointF(300, 520));
    return {image, QPoint(400, 300)};
}

// A square spiral corridor 16 pixels wide between outlines 7 pixels wide.
Page SpiralPage()
{
    QImage image = WhitePage();
    QPainter painter(&image);
    OutlinePainter(painter);
    QPainterPath path;
    const double pitch = 23.0;
    double left = 3.5, top = 3.5, right = 796.5, bottom = 596.5;
    path.moveTo(left, top);
    path.lineTo(right, top);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.lineTo(left, top + pitch);
    for (int turn = 0; right - left > 2 * pitch && bottom - top > 2 * pitch; ++turn) {
        left += pitch;
        path.lineTo(right - pitch, top + pitch);
        top += pitch;
        path.lineTo(right - pitch, bottom - pitch);
        right -= pitch;
        path.lineTo(left, bottom - pitch);
        bottom -= pitch;
        path.lineTo(left, top + pitch);
    }
    painter.drawPath(path);
    return {image, QPoint(400, 15)};
}

// A small region: a circle of radius 20 on the open page.
Page SmallRegionPage()
{
    Page page = OpenPage();
    QPainter painter(&page.image);
    OutlinePainter(painter);
    painter.drawEllipse(QPointF(700.5, 100.5), 20, 20);
    page.seed = QPoint(700, 100);
    return page;
}

// A comb: a spine along the top, and from it 1-pixel teeth all the way down, between 1-pixel walls.
// Every row of the page crosses 400 separate runs of the region.
Page CombPage()
{
    QImage image = WhitePage(); // pure black on white, no shades
    for (int y = 1; y < 600; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 1; x < 800; x += 2)
            row[x] = 0xFF000000u;
    }
    return {image, QPoint(0, 300)};
}

// A square spiral corridor 2 pixels wide between walls 2 pixels thick, from the border inwards.
Page ThinSpiralPage()
{
    QImage image = WhitePage(); // pure black on white, no shades
    auto wall = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1) + 1; ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1) + 1; ++x)
                if (x >= 0 && y >= 0 && x < 800 && y < 600)
                    image.setPixel(x, y, 0xFF000000u);
    };
    int left = 0, top = 0, right = 798, bottom = 598;
    wall(left, top, right, top);
    wall(right, top, right, bottom);
    wall(left, bottom, right, bottom);
    wall(left, top + 4, left, bottom);
    while (right - left > 8 && bottom - top > 8) {
        left += 4;
        wall(left, top + 4, right - 4, top + 4);
        top += 4;
        wall(right - 4, top, right - 4, bottom - 4);
        right -= 4;
        wall(left, bottom - 4, right, bottom - 4);
        bottom -= 4;
        wall(left, top + 4, left, bottom);
    }
    return {image, QPoint(2, 2)};
}

// The plain fill the worst shapes are checked against: every 4-connected pixel of the seed's colour.
void ReferenceFill(QImage& image, QPoint seed, std::uint32_t rgb)
{
    const QRgb from = image.pixel(seed);
    const QRgb to = 0xFF000000u | rgb;
    if (from == to)
        return;
    std::vector<QPoint> todo{seed};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= image.width() || p.y() >= image.height() || image.pixel(p) != from)
            continue;
        image.setPixel(p, to);
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

using PageMaker = Page (*)();

// The number of pixels a fill changes, for the report.
long RegionPixels(const Page& page)
{
    QImage copy = page.image.copy();
    classlib::SeedFill(reinterpret_cast<std::uint32_t*>(copy.bits()), copy.width(), copy.height(),
        copy.bytesPerLine() / 4, page.seed.x(), page.seed.y(), 0x123456);
    long changed = 0;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            changed += copy.pixel(x, y) != page.image.pixel(x, y);
    return changed;
}

constexpr std::uint32_t kColours[2] = {0xFF6699, 0x66CCFF};

// The fill of a worst shape against the reference fill, once before timing.
bool SameAsReference(PageMaker make)
{
    Page ours = make(), reference = make();
    classlib::SeedFill(reinterpret_cast<std::uint32_t*>(ours.image.bits()), 800, 600, ours.image.bytesPerLine() / 4,
        ours.seed.x(), ours.seed.y(), kColours[0]);
    ReferenceFill(reference.image, reference.seed, kColours[0]);
    return ours.image == reference.image && ours.image != make().image;
}

void SeedFill(benchmark::State& state, PageMaker make)
{
    Page page = make();
    auto* pixels = reinterpret_cast<std::uint32_t*>(page.image.bits());
    const std::ptrdiff_t stride = page.image.bytesPerLine() / 4;
    unsigned turn = 0;
    for (auto _ : state) {
        classlib::SeedFill(pixels, 800, 600, stride, page.seed.x(), page.seed.y(), kColours[turn++ & 1]);
        benchmark::ClobberMemory();
    }
    state.counters["region_px"] = double(RegionPixels(make()));
}

#if HUEBERRY_BENCH_HAVE_OPENCV
void OpenCvFloodFill(benchmark::State& state, PageMaker make)
{
    Page page = make();
    // The same 32-bit pixels seen as one 32-bit integer each: an exact-colour, 4-connected fill.
    cv::Mat mat(600, 800, CV_32SC1, page.image.bits(), std::size_t(page.image.bytesPerLine()));
    unsigned turn = 0;
    for (auto _ : state) {
        const int colour = int(0xFF000000u | kColours[turn++ & 1]);
        cv::floodFill(mat, cv::Point(page.seed.x(), page.seed.y()), cv::Scalar(colour), nullptr, cv::Scalar(),
            cv::Scalar(), 4);
        benchmark::ClobberMemory();
    }
}
#endif

void CheckedSeedFill(benchmark::State& state, PageMaker make)
{
    if (!SameAsReference(make)) {
        state.SkipWithError("the fill differs from the reference fill");
        return;
    }
    SeedFill(state, make);
}

// The floor: every pixel of the page written once.
void PageMemset(benchmark::State& state)
{
    Page page{WhitePage(), QPoint()};
    unsigned turn = 0;
    for (auto _ : state) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(page.image.bits());
        std::fill(pixels, pixels + 800 * 600, 0xFF000000u | kColours[turn++ & 1]);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(SeedFill, open_90pc, OpenPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SeedFill, spiral, SpiralPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SeedFill, small_region, SmallRegionPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckedSeedFill, comb_1px_teeth, CombPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckedSeedFill, spiral_2px_walls, ThinSpiralPage)->Unit(benchmark::kMicrosecond);
#if HUEBERRY_BENCH_HAVE_OPENCV
BENCHMARK_CAPTURE(OpenCvFloodFill, open_90pc, OpenPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, spiral, SpiralPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, small_region, SmallRegionPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, comb_1px_teeth, CombPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, spiral_2px_walls, ThinSpiralPage)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(PageMemset)->Name("PageMemset/page_800x600")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The pages are drawn with QPainter, which wants a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
