// Seed fill on 800 x 600 pages: pages with anti-aliased outlines, and the fill's worst shapes drawn
// in pure black (a comb of 1-pixel teeth, a spiral with 2-pixel walls). Our fill against OpenCV's
// cv::floodFill (4-connected, same page, same seed), and against the floor: writing as many pixels
// as our fill writes, one after another (a memset of the region's size).
//
// For each page, the three are run in turn, a batch of each per round, and each figure against the
// floor is the median of the rounds' ratios. Every fill timed alternates between two colours, so the
// page needs no reset, and is checked: after each, probes spread over the region must hold the new
// colour, and after each batch the whole page must be what a plain reference fill makes of it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "classlib/picture/SeedFill.h"

#if HUEBERRY_BENCH_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

using Clock = std::chrono::steady_clock;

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

using PageMaker = Page (*)();

constexpr std::uint32_t kColours[2] = {0xFF6699, 0x66CCFF};

// What a fill of a white region must make of the page, found by a plain 4-connected fill of the
// original: the white pixels reached become the new colour exactly; with `shades`, the fill also
// goes through the grey pixels (an outline's anti-aliased edge, between white and black), and a grey
// of level k becomes k/255 of the new colour in each channel, give or take kShadeSlack; every other
// pixel stays as it was.
class Reference {
public:
    static constexpr int kShadeSlack = 4;

    Reference(const Page& page, bool shades) : original_(page.image.copy())
    {
        const int w = original_.width(), h = original_.height();
        std::vector<char> seen(std::size_t(w * h), 0);
        std::vector<QPoint> todo{page.seed};
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || seen[std::size_t(p.y() * w + p.x())])
                continue;
            const QRgb v = original_.pixel(p) & 0xFFFFFF;
            const int grey = qRed(v);
            const bool white = v == 0xFFFFFF;
            const bool shade = shades && !white && grey > 0 && qGreen(v) == grey && qBlue(v) == grey;
            if (!white && !shade)
                continue;
            seen[std::size_t(p.y() * w + p.x())] = 1;
            (white ? full_ : shaded_).push_back(p.y() * w + p.x());
            todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
        }
        inRegion_ = std::move(seen);
        // Probes: sixteen of the region's white pixels, spread along the order the fill above reached them.
        for (int i = 0; i < 16 && !full_.empty(); ++i)
            probes_.push_back(full_[(full_.size() - 1) * std::size_t(i) / 15]);
    }

    long Pixels() const { return long(full_.size() + shaded_.size()); }

    // After a fill with `rgb`: the probes hold it.
    bool ProbesHold(const std::uint32_t* pixels, std::uint32_t rgb) const
    {
        for (long at : probes_)
            if ((pixels[at] & 0xFFFFFF) != rgb)
                return false;
        return true;
    }

    // The number of pixels of the page that differ from what the fill with `rgb` must make of it.
    long WrongPixels(const QImage& page, std::uint32_t rgb) const
    {
        const auto* now = reinterpret_cast<const std::uint32_t*>(page.constBits());
        const auto* was = reinterpret_cast<const std::uint32_t*>(original_.constBits());
        long wrong = 0;
        for (long at : full_)
            wrong += (now[at] & 0xFFFFFF) != rgb;
        for (long at : shaded_) {
            const int k = qRed(was[at]);
            const QRgb v = now[at];
            wrong += std::abs(qRed(v) - qRed(rgb) * k / 255) > kShadeSlack ||
                std::abs(qGreen(v) - qGreen(rgb) * k / 255) > kShadeSlack ||
                std::abs(qBlue(v) - qBlue(rgb) * k / 255) > kShadeSlack;
        }
        for (long at = 0; at < long(inRegion_.size()); ++at)
            wrong += !inRegion_[std::size_t(at)] && now[at] != was[at];
        return wrong;
    }

private:
    QImage original_;
    std::vector<long> full_, shaded_, probes_; // offsets into the page
    std::vector<char> inRegion_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One contender: fills its own copy of the page (or, for the floor, writes its own buffer), timed one
// call at a time; checked after each call and after each batch. Returns the seconds per call of the
// batch, or a negative number when a check failed.
class Contender {
public:
    virtual ~Contender() = default;
    double Batch(int calls)
    {
        Clock::duration spent{};
        for (int i = 0; i < calls; ++i) {
            const std::uint32_t rgb = kColours[turn_++ & 1];
            const auto start = Clock::now();
            Run(rgb);
            spent += Clock::now() - start;
            if (!AfterEach(rgb))
                return -1;
        }
        if (!AfterBatch(kColours[(turn_ - 1) & 1]))
            return -1;
        return std::chrono::duration<double>(spent).count() / calls;
    }

protected:
    virtual void Run(std::uint32_t rgb) = 0;
    virtual bool AfterEach(std::uint32_t rgb) = 0;
    virtual bool AfterBatch(std::uint32_t rgb) = 0;

private:
    unsigned turn_ = 0;
};

class OurFill : public Contender {
public:
    OurFill(const Page& page, const Reference& ref) : page_{page.image.copy(), page.seed}, ref_(ref) {}

protected:
    std::uint32_t* Pixels() { return reinterpret_cast<std::uint32_t*>(page_.image.bits()); }
    void Run(std::uint32_t rgb) override
    {
        classlib::SeedFill(Pixels(), 800, 600, page_.image.bytesPerLine() / 4, page_.seed.x(), page_.seed.y(), rgb);
    }
    bool AfterEach(std::uint32_t rgb) override { return ref_.ProbesHold(Pixels(), rgb); }
    bool AfterBatch(std::uint32_t rgb) override { return ref_.WrongPixels(page_.image, rgb) == 0; }

    Page page_;
    const Reference& ref_;
};

#if HUEBERRY_BENCH_HAVE_OPENCV
// The same 32-bit pixels seen as one 32-bit integer each: an exact-colour, 4-connected fill.
class OpenCvFill : public OurFill {
public:
    using OurFill::OurFill;

protected:
    void Run(std::uint32_t rgb) override
    {
        cv::Mat mat(600, 800, CV_32SC1, page_.image.bits(), std::size_t(page_.image.bytesPerLine()));
        cv::floodFill(mat, cv::Point(page_.seed.x(), page_.seed.y()), cv::Scalar(int(0xFF000000u | rgb)), nullptr,
            cv::Scalar(), cv::Scalar(), 4);
    }
};
#endif

// The floor: as many pixels as our fill writes, written one after another.
class RegionMemset : public Contender {
public:
    explicit RegionMemset(long pixels) : buffer_(std::size_t(pixels), 0xFFFFFFFFu) {}

protected:
    void Run(std::uint32_t rgb) override
    {
        std::fill(buffer_.begin(), buffer_.end(), 0xFF000000u | rgb);
        benchmark::ClobberMemory();
    }
    bool AfterEach(std::uint32_t rgb) override
    {
        return (buffer_.front() & 0xFFFFFF) == rgb && (buffer_.back() & 0xFFFFFF) == rgb;
    }
    bool AfterBatch(std::uint32_t rgb) override
    {
        const std::uint32_t v = 0xFF000000u | rgb;
        return std::all_of(buffer_.begin(), buffer_.end(), [v](std::uint32_t p) { return p == v; });
    }

private:
    std::vector<std::uint32_t> buffer_;
};

// Each iteration is one round: a batch of our fills, of the floor and of OpenCV's, in turn, each
// batch about two milliseconds long. The iteration's time is our fill's, per call.
void Fill(benchmark::State& state, PageMaker make)
{
    const Page page = make();
    const Reference ours(page, true), exact(page, false);
    OurFill fill(page, ours);
    RegionMemset floor(ours.Pixels());
#if HUEBERRY_BENCH_HAVE_OPENCV
    OpenCvFill opencv(page, exact);
#endif
    // Calls per batch, from a first call of our fill (untimed, and checked like the rest).
    const double first = fill.Batch(1);
    if (first < 0) {
        state.SkipWithError("the fill differs from the reference fill");
        return;
    }
    const int calls = std::clamp(int(2e-3 / std::max(first, 1e-7)), 1, 2000);
    const double floorFirst = floor.Batch(1);
    const int floorCalls = std::clamp(int(2e-3 / std::max(floorFirst, 1e-7)), 1, 20000);
    std::vector<double> ourTimes, floorTimes, ourRatio, cvTimes, cvRatio, oursPerCv;
    for (auto _ : state) {
        const double a = fill.Batch(calls);
        const double f = floor.Batch(floorCalls);
        if (a < 0 || f < 0) {
            state.SkipWithError(a < 0 ? "a fill differs from the reference fill" : "the floor wrote the wrong pixels");
            return;
        }
        state.SetIterationTime(a);
        ourTimes.push_back(a);
        floorTimes.push_back(f);
        ourRatio.push_back(a / f);
#if HUEBERRY_BENCH_HAVE_OPENCV
        const double c = opencv.Batch(calls);
        if (c < 0) {
            state.SkipWithError("OpenCV's fill differs from the reference exact-colour fill");
            return;
        }
        cvTimes.push_back(c);
        cvRatio.push_back(c / f);
        oursPerCv.push_back(a / c);
#endif
    }
    state.counters["region_px"] = double(ours.Pixels());
    state.counters["calls_per_batch"] = calls;
    state.counters["fill_us"] = 1e6 * Median(ourTimes);
    state.counters["memset_us"] = 1e6 * Median(floorTimes);
    state.counters["fill_per_memset"] = Median(ourRatio);
#if HUEBERRY_BENCH_HAVE_OPENCV
    state.counters["opencv_px"] = double(exact.Pixels());
    state.counters["opencv_us"] = 1e6 * Median(cvTimes);
    state.counters["opencv_per_memset"] = Median(cvRatio);
    state.counters["fill_per_opencv"] = Median(oursPerCv);
#endif
}

} // namespace

BENCHMARK_CAPTURE(Fill, open_90pc, OpenPage)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, spiral, SpiralPage)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, small_region, SmallRegionPage)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, comb_1px_teeth, CombPage)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fill, spiral_2px_walls, ThinSpiralPage)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
