// A page turn's load from the shipped page volume, and a full redraw of page and overlay.
// Targets: load 10 ms median at most, redraw 2 ms at most.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "classlib/audio/OfflineAudio.h"
#include "classlib/classlib.h"
#include "colouring/wColoringPages.h"
#include "shell/App.h"
#include "shell/mGlobals.h"

namespace {

classlib::Ref<hueberry::wColoringPages> window;

void BM_PageLoad(benchmark::State& state)
{
    int page = 0;
    for (auto _ : state) {
        window->iPageNumber = page % 100 + 1;
        window->mMacLoadPicture();
        benchmark::DoNotOptimize(window->q.get());
        ++page;
    }
}
BENCHMARK(BM_PageLoad)->Unit(benchmark::kMillisecond);

void BM_WholePageTurn(benchmark::State& state)
{
    // ">" as a click runs it, sound off: label, load, the overlay's first drawing, caption, box.
    mGlobals::bSoundOn = false;
    for (auto _ : state)
        window->bbNext_Action();
    mGlobals::bSoundOn = true;
}
BENCHMARK(BM_WholePageTurn)->Unit(benchmark::kMillisecond);

void BM_RedrawPageAndNumbers(benchmark::State& state)
{
    window->chOverlay()->SetValue(true);
    for (auto _ : state)
        window->mRedraw(nullptr);
}
BENCHMARK(BM_RedrawPageAndNumbers)->Unit(benchmark::kMillisecond);

void BM_FillAndRedraw(benchmark::State& state)
{
    // A click's work: the seed fill of a large region, then the redraw. Two colours alternate.
    const classlib::Color colours[2] = {classlib::RGB(255, 0, 0), classlib::RGB(0, 0, 255)};
    int i = 0;
    window->iPageNumber = 1;
    window->mMacLoadPicture();
    for (auto _ : state) {
        window->q->RGBSurface()->FloodFill(5, 5, colours[i++ % 2]);
        window->mRedraw(nullptr);
    }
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
