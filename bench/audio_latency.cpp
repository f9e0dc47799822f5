// The audio engine's latency and cost, on the offline output (no device, the test's clock):
//   - frames from Play / PlayNote to the first audible sample of the mix (target: one 10 ms device
//     buffer, 480 frames, at most);
//   - the time Speak takes to return;
//   - the mixer's cost per second of audio with a note, a sound and speech all playing (target:
//     under 1 % of one core).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "classlib/audio/AudioEngine.h"
#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/DeviceOutput.h"
#include "classlib/audio/Mixer.h"
#include "classlib/audio/NoteSynth.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/audio/Sound.h"
#include "classlib/audio/Speech.h"
#include "classlib/ui/NotePlayer.h"

namespace {

using classlib::audio::kDeviceBufferFrames;
using classlib::audio::kMixRate;
using classlib::audio::OfflineAudio;
using Clock = std::chrono::steady_clock;

constexpr float kAudible = 1e-4f; // -80 dBFS
const std::string kLongText =
    "This circle displays the currently selected color. Press d to make it darker, or l to make it lighter.";

// A tone at full level from its first sample, so only the engine's own delay is measured.
classlib::Ref<classlib::Sound> Tone(double seconds)
{
    classlib::audio::StereoSamples s(static_cast<std::size_t>(seconds * kMixRate) * 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * static_cast<float>(std::cos(2 * M_PI * 440.0 * static_cast<double>(i / 2) / kMixRate));
    return classlib::New<classlib::Sound>(std::make_shared<const classlib::audio::StereoSamples>(s));
}

// Renders one device buffer at a time until something is heard; frames from the start of the
// first buffer rendered after the start of the sound.
template <class Start>
long FramesUntilHeard(OfflineAudio& audio, Start start)
{
    audio.Render(kDeviceBufferFrames * 3 + 17); // somewhere in the middle of the stream
    start();
    for (long frames = 0; frames < kMixRate;) {
        const auto buffer = audio.Render(kDeviceBufferFrames);
        for (int i = 0; i < kDeviceBufferFrames; ++i, ++frames)
            if (std::fabs(buffer[2 * i]) > kAudible)
                return frames;
    }
    return -1;
}

void BM_PlayToFirstSample(benchmark::State& state)
{
    OfflineAudio audio;
    auto sound = Tone(0.05);
    long frames = 0;
    for (auto _ : state)
        frames = std::max(frames, FramesUntilHeard(audio, [&] { sound->Play(); }));
    state.counters["latency_frames"] = static_cast<double>(frames);
    state.counters["latency_ms"] = 1000.0 * static_cast<double>(frames) / kMixRate;
}
BENCHMARK(BM_PlayToFirstSample)->Iterations(50);

void BM_PlayNoteToFirstSample(benchmark::State& state)
{
    OfflineAudio audio;
    auto player = classlib::New<classlib::NotePlayer>();
    player->SetInstrument(9);
    long frames = 0;
    for (auto _ : state) {
        frames = std::max(frames, FramesUntilHeard(audio, [&] { player->PlayNote(76, 127); }));
        state.PauseTiming();
        player->PlayNote(76, 0);
        classlib::audio::AudioEngine::Instance().StopAll();
        state.ResumeTiming();
    }
    state.counters["latency_frames"] = static_cast<double>(frames);
    state.counters["latency_ms"] = 1000.0 * static_cast<double>(frames) / kMixRate;
}
BENCHMARK(BM_PlayNoteToFirstSample)->Iterations(50);

void BM_SpeakReturns(benchmark::State& state)
{
    OfflineAudio audio;
    classlib::Speak("Warming up.", true);
    audio.Render(kDeviceBufferFrames);
    for (auto _ : state) {
        classlib::Speak(kLongText, true);
        state.PauseTiming();
        audio.Render(kDeviceBufferFrames); // waits for the synthesis, off the clock
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpeakReturns)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_MixerCostPerSecondOfAudio(benchmark::State& state)
{
    OfflineAudio audio;
    auto& engine = classlib::audio::AudioEngine::Instance();
    auto& mixer = engine.GetMixer();
    auto player = classlib::New<classlib::NotePlayer>();
    player->SetInstrument(9);
    auto sound = Tone(1.5);
    std::vector<float> out(2 * kDeviceBufferFrames);
    Clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        engine.StopAll();
        classlib::Speak(kLongText, true);
        engine.Speech().WaitUntilSynthesized();
        sound->Play();
        player->PlayNote(76, 127);
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int b = 0; b < kMixRate / kDeviceBufferFrames; ++b)
            mixer.Render(out.data(), kDeviceBufferFrames);
        spent += Clock::now() - start;
        benchmark::DoNotOptimize(out.data());
        if (!sound->IsPlaying() || !engine.Speech().IsActive() || !engine.Notes().IsActive())
            state.SkipWithError("a source fell silent before the second was over");
    }
    const double perSecond = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["core_percent"] = 100.0 * perSecond;
}
BENCHMARK(BM_MixerCostPerSecondOfAudio)->Iterations(30)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every thread's context switches so far: each time one went to sleep or was put aside.
long long ContextSwitches()
{
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
                total += std::atoll(line.c_str() + line.find(':') + 1);
    }
    return total;
}

// The whole process's CPU time and wake-ups over two seconds of real time, once sound, note and
// speech have ended and five seconds have passed, on SDL's dummy device (a thread that consumes
// the mix at a real device's pace) as the program runs where there is a sound card, and on the
// no-device clock (what CI and a machine without a sound card run).
void BM_IdleEngineCpu(benchmark::State& state, const char* driver)
{
    auto& engine = classlib::audio::AudioEngine::Instance();
    engine.InstallOutput(classlib::audio::OpenDeviceOutput(engine.GetMixer(), driver));
    auto player = classlib::New<classlib::NotePlayer>();
    player->SetInstrument(9);
    auto sound = Tone(0.1);
    double cpu = 0, wakeups = 0;
    for (auto _ : state) {
        player->PlayNote(76, 127);
        player->PlayNote(76, 0);
        classlib::Speak("Hello.", true);
        sound->Play();
        std::this_thread::sleep_for(std::chrono::seconds(7)); // everything has ended, five seconds ago
        const double before = ProcessCpuSeconds();
        const long long switches = ContextSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        cpu = (ProcessCpuSeconds() - before) / 2;
        wakeups = static_cast<double>(ContextSwitches() - switches) / 2;
    }
    state.counters["idle_core_percent"] = 100.0 * cpu;
    state.counters["idle_wakeups_per_s"] = wakeups;
    engine.InstallOutput(nullptr);
}
BENCHMARK_CAPTURE(BM_IdleEngineCpu, sdl_dummy_device, "dummy")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleEngineCpu, no_device, "no-such-driver")->Iterations(1)->Unit(benchmark::kSecond);

// Marks the moment the output first mixes it after it has been started.
class FirstMixProbe : public classlib::audio::MixSource {
public:
    void Start() { active_ = true; }
    void Stop()
    {
        active_ = false;
        firstMix_ = Clock::time_point{};
    }
    void MixInto(float* out, int) override
    {
        if (firstMix_.load() == Clock::time_point{})
            firstMix_ = Clock::now();
        out[0] += 0.5f;
    }
    bool IsActive() const override { return active_; }
    Clock::time_point FirstMix() const { return firstMix_; }

private:
    std::atomic<bool> active_{false};
    std::atomic<Clock::time_point> firstMix_{};
};

// From a sound's start to the moment the SDL dummy device's thread first mixes it: for the first
// sound (the device is opened for it), after a short silence and after a long one. Target: within
// one device buffer (10 ms) of what the device's own opening takes.
void BM_DeviceStartToFirstMix(benchmark::State& state)
{
    const auto silence = std::chrono::milliseconds(state.range(0));
    classlib::audio::Mixer mixer(kMixRate);
    FirstMixProbe probe;
    mixer.AddSource(&probe);
    std::vector<double> waits;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<classlib::audio::AudioOutput> output;
        if (silence.count() > 0) {
            output = classlib::audio::OpenDeviceOutput(mixer, "dummy");
            probe.Start();
            output->Wake();
            while (probe.FirstMix() == Clock::time_point{})
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            probe.Stop();
            std::this_thread::sleep_for(silence);
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!output)
            output = classlib::audio::OpenDeviceOutput(mixer, "dummy");
        probe.Start();
        output->Wake();
        while (probe.FirstMix() == Clock::time_point{})
            std::this_thread::yield();
        waits.push_back(std::chrono::duration<double, std::milli>(probe.FirstMix() - start).count());
        state.SetIterationTime(std::chrono::duration<double>(probe.FirstMix() - start).count());
        state.PauseTiming();
        probe.Stop();
        output.reset();
        state.ResumeTiming();
    }
    std::sort(waits.begin(), waits.end());
    state.counters["median_ms"] = waits[waits.size() / 2];
    state.counters["worst_ms"] = waits.back();
}
BENCHMARK(BM_DeviceStartToFirstMix)
    ->ArgName("silence_ms")
    ->Arg(0)
    ->Arg(200)
    ->Arg(6000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first note of a run, on a synthesizer of its own whose soundfont is not loaded yet: how long
// PlayNote keeps the caller (the event loop's thread at the first tone), and how late the note
// starts, asked for at once or 100 ms after its instrument was chosen (as the tone timer asks for
// it).
void BM_FirstNote(benchmark::State& state)
{
    const auto headStart = std::chrono::milliseconds(state.range(0));
    std::vector<double> calls, lates;
    for (auto _ : state) {
        classlib::audio::NoteSynth synth(kMixRate, {});
        if (headStart.count() > 0) {
            synth.Prepare(0, 8); // as choosing the note player's instrument does
            std::this_thread::sleep_for(headStart);
        }
        const auto asked = Clock::now();
        synth.PlayNote(0, 8, 76, 127);
        const auto returned = Clock::now();
        while (!synth.IsActive() && Clock::now() - asked < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!synth.IsActive()) {
            state.SkipWithError("the note never started");
            return;
        }
        calls.push_back(std::chrono::duration<double, std::micro>(returned - asked).count());
        lates.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - asked).count());
    }
    std::sort(calls.begin(), calls.end());
    std::sort(lates.begin(), lates.end());
    state.counters["call_us_worst"] = calls.back();
    state.counters["late_ms_median"] = lates[lates.size() / 2];
    state.counters["late_ms_worst"] = lates.back();
}
BENCHMARK(BM_FirstNote)
    ->ArgName("instrument_chosen_ms_before")
    ->Arg(0)
    ->Arg(100)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
