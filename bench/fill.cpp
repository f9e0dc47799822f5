// Seed fill on 800 x 600 pages with anti-aliased outlines: our fill against OpenCV's cv::floodFill
// (4-connected, same page, same seed) and against a plain copy of the page as the floor.
//
// Each iteration fills the region alternately with two colours, so the page needs no reset.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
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

void PageCopy(benchmark::State& state, PageMaker make)
{
    const Page page = make();
    std::vector<std::uint8_t> target(std::size_t(page.image.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(target.data(), page.image.constBits(), target.size());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(SeedFill, open_90pc, OpenPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SeedFill, spiral, SpiralPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SeedFill, small_region, SmallRegionPage)->Unit(benchmark::kMicrosecond);
#if HUEBERRY_BENCH_HAVE_OPENCV
BENCHMARK_CAPTURE(OpenCvFloodFill, open_90pc, OpenPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, spiral, SpiralPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCvFloodFill, small_region, SmallRegionPage)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK_CAPTURE(PageCopy, page_800x600, OpenPage)->Unit(benchmark::kMicrosecond);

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
