// The real program on a real X server (a private Xvfb, no window manager), beside a trivial Qt 6
// window built with it (bench_trivial_window):
//   - BM_StartToFirstFrame: exec to the first frame fully painted, both programs in turn, and the
//     median of the pairs' ratios (target: at most 2);
//   - BM_StartSound: exec to the start sound's first sample written for the device;
//   - BM_MemoryToneAndIdle: resident memory once the first page is painted and after the first
//     tone (target: at most 60 MiB), the longest stretch the main thread stays busy from the click
//     that asks for the first tone (target: no visible pause), and the process's CPU and wake-ups
//     per second after 10 s without input (targets: no CPU, at most 5 wake-ups a second).
//
// "Fully painted" is the screen as it stands once the program has settled (taken in a first,
// untimed run): the screen is polled, a few rows at a time, until it shows exactly that. Both
// programs run with SDL's dummy audio driver, so the sound device opens as on a desktop with a
// sound card. Needs Xvfb and xdotool.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kProgram = std::string(HUEBERRY_BENCH_BUILD_DIR) + "/Hueberry.app/Contents/Linux/hueberry";
const std::string kTrivialWindow = HUEBERRY_BENCH_TRIVIAL_WINDOW;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private X server on a display number it picks itself.
class XServer {
public:
    XServer()
    {
        // Another X server starting at the same moment may take the same number: try again.
        for (int attempt = 0; attempt < 5 && !connection_; ++attempt)
            Start();
        if (!connection_)
            throw std::runtime_error("no X server to connect to");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        width_ = screen->width_in_pixels;
        height_ = screen->height_in_pixels;
    }
    ~XServer()
    {
        xcb_disconnect(connection_);
        Stop(pid_);
    }

    const std::string& Display() const { return display_; }

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The screen's pixels in a rectangle, 0xRRGGBB.
    std::vector<std::uint32_t> Grab(int x, int y, int w, int h) const
    {
        return Take(Ask(x, y, w, h), w * h);
    }
    // Several rows of the same columns, asked for at once.
    std::vector<std::uint32_t> GrabRows(const std::vector<int>& rows, int x, int w) const
    {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (int y : rows)
            cookies.push_back(Ask(x, y, w, 1));
        std::vector<std::uint32_t> out;
        for (auto cookie : cookies) {
            auto row = Take(cookie, w);
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }

private:
    void Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            throw std::runtime_error("Xvfb cannot start");
        }
        char number[16] = {};
        const ssize_t got = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        display_ = ":" + std::to_string(std::atoi(number));
        for (int wait = 0; got > 0 && wait < 20; ++wait) {
            xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
            if (!xcb_connection_has_error(c)) {
                connection_ = c;
                return;
            }
            xcb_disconnect(c);
            std::this_thread::sleep_for(100ms);
        }
        Stop(pid_);
    }

    xcb_get_image_cookie_t Ask(int x, int y, int w, int h) const
    {
        return xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x),
            static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u);
    }
    std::vector<std::uint32_t> Take(xcb_get_image_cookie_t cookie, int pixels) const
    {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply || xcb_get_image_data_length(reply) < pixels * 4)
            throw std::runtime_error("GetImage failed");
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pixels));
        std::memcpy(out.data(), xcb_get_image_data(reply), out.size() * 4);
        std::free(reply);
        for (auto& p : out)
            p &= 0xFFFFFF;
        return out;
    }

    pid_t pid_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int width_ = 0, height_ = 0;
};

// What a program shows once it has settled, and where on the screen it differs from the empty one.
struct Settled {
    std::vector<std::uint32_t> screen;
    int left = 0, top = 0, right = 0, bottom = 0; // the box of changed pixels, right and bottom excluded
    std::vector<int> probeRows;                   // a few rows across the box, polled first
};

class Bench {
public:
    Bench() : runtimeDir_(MakeRuntimeDir()), empty_(x_.Grab(0, 0, x_.Width(), x_.Height()))
    {
        program_ = Settle({kProgram});
        trivial_ = Settle({kTrivialWindow});
    }
    ~Bench() { std::filesystem::remove_all(runtimeDir_); }

    const XServer& X() const { return x_; }
    const Settled& Program() const { return program_; }
    const Settled& Trivial() const { return trivial_; }

    const std::string& RuntimeDir() const { return runtimeDir_; }

    std::vector<std::string> Environment(const std::string& audioDriver = "dummy") const
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            for (const char* drop : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "SDL_AUDIODRIVER="})
                if (v.starts_with(drop))
                    goto skip;
            env.push_back(v);
        skip:;
        }
        env.push_back("DISPLAY=" + x_.Display());
        env.push_back("XDG_RUNTIME_DIR=" + runtimeDir_);
        env.push_back("SDL_AUDIODRIVER=" + audioDriver);
        return env;
    }

    pid_t Start(const std::string& path) const { return Spawn({path}, Environment()); }

    // Polls until the screen shows `target`; false after `limit`.
    bool WaitFor(const Settled& target, Clock::duration limit) const
    {
        const int w = target.right - target.left;
        std::vector<std::uint32_t> expectedRows;
        for (int y : target.probeRows)
            expectedRows.insert(expectedRows.end(), target.screen.begin() + y * x_.Width() + target.left,
                target.screen.begin() + y * x_.Width() + target.right);
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (x_.GrabRows(target.probeRows, target.left, w) == expectedRows && Matches(target))
                return true;
            std::this_thread::sleep_for(500us);
        }
        return false;
    }

    void StopAndClear(pid_t pid) const
    {
        Stop(pid);
        Settled empty{empty_, 0, 0, x_.Width(), x_.Height(), {}};
        for (int y = 0; y < x_.Height(); y += 64)
            empty.probeRows.push_back(y);
        if (!WaitFor(empty, 5s))
            throw std::runtime_error("the screen did not clear");
    }

private:
    static std::string MakeRuntimeDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hueberry-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        return pattern;
    }

    bool Matches(const Settled& target) const
    {
        const int w = target.right - target.left;
        const auto box = x_.Grab(target.left, target.top, w, target.bottom - target.top);
        for (int y = target.top; y < target.bottom; ++y)
            if (!std::equal(box.begin() + (y - target.top) * w, box.begin() + (y - target.top + 1) * w,
                    target.screen.begin() + y * x_.Width() + target.left))
                return false;
        return true;
    }

    // Runs the program untimed until two looks half a second apart agree, and keeps that screen.
    Settled Settle(const std::vector<std::string>& args)
    {
        const pid_t pid = Spawn(args, Environment());
        std::this_thread::sleep_for(3s);
        Settled s;
        for (int attempt = 0; attempt < 10; ++attempt) {
            s.screen = x_.Grab(0, 0, x_.Width(), x_.Height());
            std::this_thread::sleep_for(500ms);
            if (x_.Grab(0, 0, x_.Width(), x_.Height()) == s.screen)
                break;
        }
        s.left = x_.Width();
        s.top = x_.Height();
        for (int y = 0; y < x_.Height(); ++y)
            for (int x = 0; x < x_.Width(); ++x)
                if (s.screen[y * x_.Width() + x] != empty_[y * x_.Width() + x]) {
                    s.left = std::min(s.left, x);
                    s.right = std::max(s.right, x + 1);
                    s.top = std::min(s.top, y);
                    s.bottom = std::max(s.bottom, y + 1);
                }
        if (s.right <= s.left)
            throw std::runtime_error(args[0] + " shows nothing");
        for (int i = 0; i < 16; ++i)
            s.probeRows.push_back(s.top + (s.bottom - s.top - 1) * i / 15);
        StopAndClear(pid);
        return s;
    }

    XServer x_;
    std::string runtimeDir_;
    std::vector<std::uint32_t> empty_;
    Settled program_, trivial_;
};

Bench* bench = nullptr;

// Seconds from exec to the settled screen.
double TimeToFirstFrame(const std::string& path, const Settled& target)
{
    const auto start = Clock::now();
    const pid_t pid = bench->Start(path);
    const bool shown = bench->WaitFor(target, 20s);
    const double seconds = Seconds(Clock::now() - start);
    bench->StopAndClear(pid);
    if (!shown)
        throw std::runtime_error(path + " never showed its first frame");
    return seconds;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both programs in turn, each pair's ratio taken at once: the machine's speed drifts less within
// a pair than over a run.
void BM_StartToFirstFrame(benchmark::State& state)
{
    std::vector<double> program, trivial, ratio;
    for (auto _ : state) {
        const double a = TimeToFirstFrame(kProgram, bench->Program());
        const double b = TimeToFirstFrame(kTrivialWindow, bench->Trivial());
        state.SetIterationTime(a);
        program.push_back(a);
        trivial.push_back(b);
        ratio.push_back(a / b);
    }
    state.counters["program_ms"] = 1000 * Median(program);
    state.counters["qt_window_ms"] = 1000 * Median(trivial);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A number that follows `key` in a /proc status file.
long long StatusField(const std::string& text, const std::string& key)
{
    const auto at = text.find(key);
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + key.size());
}

double ResidentMiB(pid_t pid)
{
    return static_cast<double>(StatusField(ReadFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS:")) / 1024;
}

// Fields after the command name of /proc/<pid>/stat (or of one of its tasks), from the state on.
std::vector<std::string> StatFields(const std::string& path)
{
    const std::string text = ReadFile(path);
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;)
        fields.push_back(f);
    return fields;
}

double ProcessCpuSeconds(pid_t pid)
{
    const auto f = StatFields("/proc/" + std::to_string(pid) + "/stat");
    return static_cast<double>(std::atoll(f.at(11).c_str()) + std::atoll(f.at(12).c_str())) /
        static_cast<double>(sysconf(_SC_CLK_TCK)); // utime, stime
}

// Every thread's context switches so far: each time one went to sleep or was put aside.
long long ContextSwitches(pid_t pid)
{
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        const std::string status = ReadFile(task.path() / "status");
        total += StatusField(status, "voluntary_ctxt_switches:") + StatusField(status, "nonvoluntary_ctxt_switches:");
    }
    return total;
}

// The longest stretch, over `span`, in which the main thread was found running (or waiting for a
// core) at every look, looking every half millisecond.
double LongestMainThreadStretch(pid_t pid, Clock::duration span)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
    const auto until = Clock::now() + span;
    Clock::time_point busySince{};
    bool busy = false;
    double longest = 0;
    while (Clock::now() < until) {
        const auto now = Clock::now();
        const std::string state = StatFields(path).at(0);
        const bool running = state == "R" || state == "D";
        if (running && !busy)
            busySince = now;
        if (running)
            longest = std::max(longest, Seconds(now - busySince));
        busy = running;
        std::this_thread::sleep_for(500us);
    }
    return longest;
}

void Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = Spawn(all, bench->Environment());
    waitpid(pid, nullptr, 0);
}

// From exec to the start sound's first sample leaving for the device, with SDL's disk driver,
// which writes what the device would play to a file at the device's pace.
void BM_StartSound(benchmark::State& state)
{
    const std::string file = bench->RuntimeDir() + "/device.raw";
    std::vector<double> delays;
    for (auto _ : state) {
        std::filesystem::remove(file);
        auto env = bench->Environment("disk");
        env.push_back("SDL_DISKAUDIOFILE=" + file);
        const auto start = Clock::now();
        const pid_t pid = Spawn({kProgram}, env);
        double heard = -1;
        std::size_t read = 0;
        while (heard < 0 && Clock::now() - start < 10s) {
            std::ifstream in(file, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(read));
            float sample = 0;
            while (heard < 0 && in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
                read += sizeof sample;
                if (std::fabs(sample) > 1e-4f)
                    heard = Seconds(Clock::now() - start);
            }
            std::this_thread::sleep_for(500us);
        }
        state.SetIterationTime(heard);
        bench->StopAndClear(pid);
        if (heard < 0) {
            state.SkipWithError("the start sound was never heard");
            break;
        }
        delays.push_back(heard);
    }
    std::filesystem::remove(file);
    state.counters["exec_to_sound_ms"] = 1000 * Median(delays);
}
BENCHMARK(BM_StartSound)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_MemoryToneAndIdle(benchmark::State& state)
{
    const Settled& shown = bench->Program();
    // Swatch 1 lies at (842, 27) of the designed area, whose top is 5 px above the canvas frame.
    int frameTop = -1;
    for (int y = shown.top; y < shown.top + 80 && frameTop < 0; ++y)
        if (shown.screen[y * bench->X().Width() + shown.left + 300] == 0)
            frameTop = y;
    if (frameTop < 0) {
        state.SkipWithError("no canvas frame on the settled screen");
        return;
    }
    const int swatchX = shown.left + 842, swatchY = frameTop - 5 + 27;

    for (auto _ : state) {
        const pid_t trivial = bench->Start(kTrivialWindow);
        bench->WaitFor(bench->Trivial(), 20s);
        std::this_thread::sleep_for(1s);
        state.counters["qt_window_rss_MiB"] = ResidentMiB(trivial);
        bench->StopAndClear(trivial);

        const pid_t pid = bench->Start(kProgram);
        if (!bench->WaitFor(shown, 20s)) {
            state.SkipWithError("the program never showed its first frame");
            Stop(pid);
            return;
        }
        std::this_thread::sleep_for(2s); // the start sound has ended
        state.counters["rss_started_MiB"] = ResidentMiB(pid);

        const auto click = Clock::now();
        Xdotool({"mousemove", std::to_string(swatchX), std::to_string(swatchY), "click", "1"});
        state.counters["main_thread_stretch_ms"] = 1000 * LongestMainThreadStretch(pid, 1500ms);
        Xdotool({"mousemove", std::to_string(bench->X().Width() / 2), std::to_string(bench->X().Height() / 2)});
        std::this_thread::sleep_until(click + 2s);
        state.counters["rss_first_tone_MiB"] = ResidentMiB(pid);

        std::this_thread::sleep_until(click + 10s);
        const double cpu0 = ProcessCpuSeconds(pid);
        const long long switches0 = ContextSwitches(pid);
        std::this_thread::sleep_for(5s);
        state.counters["idle_core_percent"] = 100 * (ProcessCpuSeconds(pid) - cpu0) / 5;
        state.counters["idle_wakeups_per_s"] = static_cast<double>(ContextSwitches(pid) - switches0) / 5;
        bench->StopAndClear(pid);
    }
}
BENCHMARK(BM_MemoryToneAndIdle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    try {
        Bench b;
        bench = &b;
        benchmark::RunSpecifiedBenchmarks();
        bench = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
    return 0;
}
