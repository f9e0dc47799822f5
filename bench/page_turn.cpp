// A page turn, from the shipped page volume to the drawn page, and a click's fill and redraw, on the
// colouring window (offscreen platform). Each is checked for the work it claims: the drawn page is
// the page's two pictures as a reference composes them, and every fill reaches the whole region.
// Targets: a turn 3 ms at most, a redraw 2 ms at most.
//
// The floors beside them: for a load, what no turn can do without, reading the two entries out of
// the volume and decoding them with Qt's BMP reader; for a redraw, a plain copy of the page's
// pixels, run in turn with it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "classlib/testing/OfflineAudio.h"
#include "classlib/classlib.h"
#include "classlib/files/ZipArchive.h"
#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "common/mGlobals.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kVolume = std::string(HUEBERRY_BENCH_BUILD_DIR) + "/Hueberry.app/Contents/Resources/hbyResources";

classlib::Ref<hueberry::wColoringPages> window;

QImage DecodeEntry(const std::string& bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "bmp").read();
}

// Pixels of the canvas that differ from page `n` as a reference draws it: the outline picture, and
// black wherever the numbers picture is black (greys, where both blend, are left out).
long WrongPixels(int n)
{
    auto archive = classlib::ZipArchive::Open(kVolume);
    const QImage outline = DecodeEntry(*archive->ReadFile("p" + std::to_string(n) + ".bmp", classlib::kLargestBinaryFile));
    const QImage numbers = DecodeEntry(*archive->ReadFile("p" + std::to_string(n) + "n.bmp", classlib::kLargestBinaryFile));
    const QImage& shown = window->Canvas1()->Shown();
    long wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const int grey = qGray(numbers.pixel(x, y));
            const QRgb expected = grey == 255 ? outline.pixel(x, y) : grey == 0 ? 0xFF000000u : shown.pixel(x, y);
            wrong += (shown.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF);
        }
    return wrong;
}

// Pixels of the canvas that differ from the page picture (what it shows without the numbers).
long PixelsOtherThanThePage()
{
    const QImage& page = window->q->Image();
    const QImage& shown = window->Canvas1()->Shown();
    long wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            wrong += (shown.pixel(x, y) & 0xFFFFFF) != (page.pixel(x, y) & 0xFFFFFF);
    return wrong;
}

// The whole turn to the drawn page: both pictures read, decoded and made, the overlay built and
// drawn over the page (pages 1 to 100 in turn, "Numbers" checked).
void BM_PageLoad(benchmark::State& state)
{
    window->chOverlay()->SetValue(true);
    int page = 0;
    for (auto _ : state) {
        window->iPageNumber = page % 100 + 1;
        window->mMacLoadPicture();
        window->mRedraw(nullptr);
        ++page;
    }
    if (const long wrong = WrongPixels(window->iPageNumber))
        state.SkipWithError(("the drawn page differs from the reference in " + std::to_string(wrong) + " pixels").c_str());
}
BENCHMARK(BM_PageLoad)->Unit(benchmark::kMillisecond);

// The floor: both entries read out of the volume and decoded by Qt, nothing more.
void BM_PageLoadFloor(benchmark::State& state)
{
    auto archive = classlib::ZipArchive::Open(kVolume);
    int page = 0;
    for (auto _ : state) {
        const std::string n = std::to_string(page++ % 100 + 1);
        benchmark::DoNotOptimize(DecodeEntry(*archive->ReadFile("p" + n + ".bmp", classlib::kLargestBinaryFile)).constBits());
        benchmark::DoNotOptimize(DecodeEntry(*archive->ReadFile("p" + n + "n.bmp", classlib::kLargestBinaryFile)).constBits());
    }
}
BENCHMARK(BM_PageLoadFloor)->Unit(benchmark::kMillisecond);

void BM_WholePageTurn(benchmark::State& state)
{
    // ">" as a click runs it, sound off: label, load, redraw, caption, box.
    mGlobals::bSoundOn = false;
    for (auto _ : state)
        window->bbNext_Action();
    mGlobals::bSoundOn = true;
    if (const long wrong = WrongPixels(window->iPageNumber))
        state.SkipWithError(("the drawn page differs from the reference in " + std::to_string(wrong) + " pixels").c_str());
}
BENCHMARK(BM_WholePageTurn)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds per call of `calls` calls of `step`, each timed alone.
template <class Step>
double TimeCalls(int calls, Step step)
{
    Clock::duration spent{};
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        step(i);
        spent += Clock::now() - start;
    }
    return std::chrono::duration<double>(spent).count() / calls;
}

constexpr int kCallsPerRound = 20;

// The floor beside a redraw: every pixel of the 800 x 600 canvas written once from the page, a
// plain copy of its 1.9 MB.
struct PageCopy {
    std::vector<std::uint32_t> to = std::vector<std::uint32_t>(800 * 600);
    void operator()(int)
    {
        const QImage& page = window->q->Image();
        for (int y = 0; y < 600; ++y)
            std::memcpy(to.data() + y * 800, page.constScanLine(y), 800 * 4);
        benchmark::ClobberMemory();
    }
};

// `mRedraw`, as a click or a turn calls it: the page picture, then (with "Numbers" checked) the
// numbers overlay, drawn with QPainter into the canvas's own 800 x 600 picture, which the canvas's
// widget then copies to the window when Qt paints it. `repaint` includes that paint, done at once
// into the window's backing store (the offscreen platform's, an image in memory). No X server is
// involved. One round per page, pages 1 to 100 (each loaded untimed): 20 redraws, then 20 copies
// of the page's pixels (the floor), and the round's ratio.
void Redraw(benchmark::State& state, bool numbers, bool repaint)
{
    window->chOverlay()->SetValue(numbers);
    QWidget* canvas = window->Canvas1()->Widget();
    if (repaint) {
        // Shown as start-up shows it, and exposed, so that painting reaches the window.
        window->Show();
        classlib::RunDeferredOpens();
        for (int i = 0; i < 1000 && !(canvas->window()->windowHandle() && canvas->window()->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!canvas->window()->windowHandle() || !canvas->window()->windowHandle()->isExposed()) {
            state.SkipWithError("the window cannot be shown");
            return;
        }
    }
    PageCopy floor;
    std::vector<double> times, ratios;
    int page = 0;
    for (auto _ : state) {
        window->iPageNumber = page++ % 100 + 1;
        window->mMacLoadPicture();
        const double t = TimeCalls(kCallsPerRound, [&](int) {
            window->mRedraw(nullptr);
            if (repaint)
                canvas->repaint();
        });
        const double f = TimeCalls(kCallsPerRound, floor);
        state.SetIterationTime(t);
        times.push_back(t);
        ratios.push_back(t / f);
    }
    const long wrong = numbers ? WrongPixels(window->iPageNumber) : PixelsOtherThanThePage();
    if (wrong)
        state.SkipWithError(("the drawn page differs from the reference in " + std::to_string(wrong) + " pixels").c_str());
    state.counters["redraw_ms"] = 1e3 * Median(times);
    state.counters["redraw_ms_worst"] = 1e3 * *std::max_element(times.begin(), times.end());
    state.counters["per_page_copy"] = Median(ratios);
}
BENCHMARK_CAPTURE(Redraw, numbers, true, false)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, no_numbers, false, false)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, numbers_and_widget_paint, true, true)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A point of the page's largest region (white, bounded by pure black), and the region's size.
std::pair<QPoint, long> LargestRegion(const QImage& page)
{
    std::vector<char> seen(std::size_t(page.width() * page.height()), 0);
    QPoint best;
    long bestSize = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (seen[std::size_t(y * page.width() + x)] || (page.pixel(x, y) & 0xFFFFFF) == 0)
                continue;
            const QRgb colour = page.pixel(x, y);
            long size = 0;
            std::vector<QPoint> todo{QPoint(x, y)};
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                if (p.x() < 0 || p.y() < 0 || p.x() >= page.width() || p.y() >= page.height())
                    continue;
                char& s = seen[std::size_t(p.y() * page.width() + p.x())];
                if (s || page.pixel(p) != colour)
                    continue;
                s = 1;
                ++size;
                todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
            }
            if (size > bestSize) {
                bestSize = size;
                best = QPoint(x, y);
            }
        }
    return {best, bestSize};
}

// A click's work on page 1 with "Numbers" checked: the seed fill of the page's largest region
// (220 000 pixels, with its anti-aliased edge), then `mRedraw` as above (no widget paint). Two
// colours alternate; each fill is checked to have turned the region's far end and its seed to the
// new colour. Beside it, in turn, the floor: as many pixels as the fill changes written one after
// another, then the page copied as for a redraw.
void BM_FillAndRedraw(benchmark::State& state)
{
    const classlib::Color colours[2] = {classlib::RGB(255, 0, 0), classlib::RGB(0, 0, 255)};
    window->chOverlay()->SetValue(true);
    window->iPageNumber = 1;
    window->mMacLoadPicture();
    const auto largest = LargestRegion(window->q->Image());
    const QPoint seed = largest.first; // a name the lambdas below can capture
    const long size = largest.second;
    const QImage before = window->q->Image().copy();
    window->q->RGBSurface()->FloodFill(seed.x(), seed.y(), colours[1]);
    long changed = 0;
    QPoint farthest = seed;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (window->q->Image().pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                if ((QPoint(x, y) - seed).manhattanLength() > (farthest - seed).manhattanLength() &&
                    window->q->RGBSurface()->Pixel(x, y) == colours[1])
                    farthest = QPoint(x, y);
            }
    if (changed < size) {
        state.SkipWithError("the fill changed less than the region");
        return;
    }
    PageCopy copy;
    std::vector<std::uint32_t> region(std::size_t(changed), 0);
    std::vector<double> times, ratios;
    bool wrong = false;
    int turn = 0;
    for (auto _ : state) {
        const double t = TimeCalls(kCallsPerRound, [&](int) {
            const classlib::Color c = colours[turn++ % 2];
            window->q->RGBSurface()->FloodFill(seed.x(), seed.y(), c);
            window->mRedraw(nullptr);
            wrong = wrong || window->q->RGBSurface()->Pixel(seed.x(), seed.y()) != c ||
                window->q->RGBSurface()->Pixel(farthest.x(), farthest.y()) != c;
        });
        const double f = TimeCalls(kCallsPerRound, [&](int i) {
            std::fill(region.begin(), region.end(), std::uint32_t(i));
            copy(i);
        });
        if (wrong) {
            state.SkipWithError("a fill did not reach the whole region");
            break;
        }
        state.SetIterationTime(t);
        times.push_back(t);
        ratios.push_back(t / f);
    }
    state.counters["region_px"] = double(size);
    state.counters["changed_px"] = double(changed);
    state.counters["fill_redraw_ms"] = 1e3 * Median(times);
    state.counters["per_floor"] = Median(ratios);
}
BENCHMARK(BM_FillAndRedraw)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    classlib::TuneMemoryUse(); // as the program's start does
    QApplication app(argc, argv);
    classlib::Services().executablePath = std::string(HUEBERRY_BENCH_BUILD_DIR) + "/Hueberry.app/Contents/Linux/hueberry";
    classlib::audio::OfflineAudio silence;
    NewAppInstance();
    ApplicationAddMenuHandlers();
    try {
        ::App()->Event_Open();
        window = ::wColoringPages();
    } catch (const classlib::QuitRequest&) {
        return 1; // the bundle in the build folder lacks a sound or the page volume
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    window = nullptr;
    classlib::CloseAllWindows();
    return 0;
}
