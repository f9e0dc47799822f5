// A page turn, from the shipped page volume to the drawn page, and a click's fill and redraw, on the
// colouring window (offscreen platform). Each is checked for the work it claims: the drawn page is
// the page's two pictures as a reference composes them, and every fill changes the page.
// Targets: a turn 3 ms at most, a redraw 2 ms at most.
//
// The floor beside them: what no turn can do without, reading the two entries out of the volume
// and decoding them with Qt's BMP reader.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include <vector>

#include "classlib/testing/OfflineAudio.h"
#include "classlib/classlib.h"
#include "classlib/files/ZipArchive.h"
#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "common/mGlobals.h"

namespace {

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

void BM_RedrawPageAndNumbers(benchmark::State& state)
{
    window->chOverlay()->SetValue(true);
    for (auto _ : state)
        window->mRedraw(nullptr);
}
BENCHMARK(BM_RedrawPageAndNumbers)->Unit(benchmark::kMillisecond);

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

void BM_FillAndRedraw(benchmark::State& state)
{
    // A click's work: the seed fill of the page's largest region, then the redraw. Two colours alternate.
    const classlib::Color colours[2] = {classlib::RGB(255, 0, 0), classlib::RGB(0, 0, 255)};
    window->iPageNumber = 1;
    window->mMacLoadPicture();
    const auto [seed, size] = LargestRegion(window->q->Image());
    const QImage before = window->q->Image().copy();
    window->q->RGBSurface()->FloodFill(seed.x(), seed.y(), colours[1]);
    long changed = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            changed += window->q->Image().pixel(x, y) != before.pixel(x, y);
    if (changed < size) {
        state.SkipWithError("the fill changed less than the region");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const classlib::Color c = colours[i++ % 2];
        window->q->RGBSurface()->FloodFill(seed.x(), seed.y(), c);
        window->mRedraw(nullptr);
        if (window->q->RGBSurface()->Pixel(seed.x(), seed.y()) != c) {
            state.SkipWithError("a fill changed nothing");
            break;
        }
    }
    state.counters["region_px"] = double(size);
    state.counters["changed_px"] = double(changed);
}
BENCHMARK(BM_FillAndRedraw)->Unit(benchmark::kMillisecond);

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
