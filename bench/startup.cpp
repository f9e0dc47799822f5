// The real program on a real X server (a private Xvfb, no window manager), beside a trivial Qt 6
// window built with it (bench_trivial_window):
//   - BM_StartToFirstFrame: exec to the first frame fully painted, both programs in turn, and the
//     median of the pairs' ratios (target: at most 2);
//   - BM_StartSound: exec to the start sound's first sample written for the device;
//   - BM_FirstTone: the first click on a swatch, which asks for the first tone (the soundfont is
//     loaded for it): how long the main thread is kept from its event loop, looked at from before
//     the click on (target: no stretch over 2 ms), beside a click on the trivial window; that the
//     note was played (SDL's disk driver holds what the device was given); resident memory after it;
//   - BM_MemoryToneAndIdle: resident memory once the first page is painted and after the first
//     tone (target: at most 60 MiB), and the process's CPU and wake-ups per second after 10 s
//     without input (targets: no CPU, at most 5 wake-ups a second).
//
// "Fully painted" is the screen as it stands once the program has settled (taken in a first,
// untimed run): the screen is polled, a few rows at a time, until it shows exactly that. Both
// programs run with SDL's dummy audio driver, so the sound device opens as on a desktop with a
// sound card. Needs Xvfb and xdotool.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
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
    if (pid <= 0)
        return;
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

// The main thread of a process, looked at as often as /proc allows (every 50 to 100 µs) from the
// moment it is made until Stop. The thread is busy when a look finds it running, ready to run, or
// blocked in anything but the event loop's wait for the next event (poll on the event loop's own
// list of descriptors) or a waiting loop's sleep between two turns of the event loop: so a wait for
// a lock, or for the X server's reply (a futex, or a poll on a list on the thread's stack, as
// libxcb's), counts, as the person at the screen waits for it too.
class MainThreadWatch {
public:
    struct Result {
        double longestMs = 0; // the longest busy stretch: from the first busy look to the first idle look after it
        double busyMs = 0;    // all busy stretches together
        double lookUs = 0;    // the median time between two looks
    };

    explicit MainThreadWatch(pid_t pid) : stack_(StackOf(pid)), thread_([this, pid] { Look(pid); }) {}
    ~MainThreadWatch() { Stop(); }

    Result Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return result_;
    }

private:
    struct Range {
        std::uintptr_t from = 0, to = 0;
    };

    // The main thread's stack, from the process's map.
    static Range StackOf(pid_t pid)
    {
        std::istringstream maps(ReadFile("/proc/" + std::to_string(pid) + "/maps"));
        for (std::string line; std::getline(maps, line);)
            if (line.ends_with("[stack]")) {
                Range r;
                r.from = std::strtoull(line.c_str(), nullptr, 16);
                r.to = std::strtoull(line.c_str() + line.find('-') + 1, nullptr, 16);
                return r;
            }
        return {};
    }

    // What /proc/<pid>/syscall says: "running", or the number of the call the thread is blocked in
    // and its arguments. The event loop waits in poll or ppoll (or a poll restarted after a signal,
    // restart_syscall), a waiting loop sleeps in nanosleep or clock_nanosleep.
    bool Waiting(const char* syscall) const
    {
        if (std::strncmp(syscall, "running", 7) == 0)
            return false;
        char* rest = nullptr;
        switch (std::strtol(syscall, &rest, 10)) {
        case 7:   // poll
        case 271: // ppoll
        {
            const std::uintptr_t fds = std::strtoull(rest, nullptr, 16);
            return fds < stack_.from || fds >= stack_.to;
        }
        case 219: // restart_syscall
        case 35:  // nanosleep
        case 230: // clock_nanosleep
            return true;
        default:
            return false;
        }
    }

    void Look(pid_t pid)
    {
        prctl(PR_SET_TIMERSLACK, 1UL); // sleeps as short as asked
        const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall";
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        std::vector<double> gaps;
        Clock::time_point busySince{}, last{};
        bool busy = false;
        char text[256];
        while (!stop_) {
            const ssize_t got = pread(fd, text, sizeof text - 1, 0);
            const auto now = Clock::now();
            if (got <= 0)
                break; // the process has ended
            text[got] = 0;
            const bool running = !Waiting(text);
            if (running && !busy)
                busySince = now;
            if (!running && busy) {
                const double ms = 1000 * Seconds(now - busySince);
                result_.longestMs = std::max(result_.longestMs, ms);
                result_.busyMs += ms;
            }
            busy = running;
            if (last != Clock::time_point{})
                gaps.push_back(1e6 * Seconds(now - last));
            last = now;
            std::this_thread::sleep_for(50us);
        }
        close(fd);
        if (busy) // still busy at the end: counted up to the last look
            result_.longestMs = std::max(result_.longestMs, 1000 * Seconds(last - busySince));
        std::sort(gaps.begin(), gaps.end());
        result_.lookUs = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    }

    const Range stack_;
    std::atomic<bool> stop_{false};
    Result result_;
    std::thread thread_; // last: starts once the rest is made
};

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

// Where swatch 1 lies on the program's settled screen: at (842, 27) of the designed area, whose top
// is 5 px above the canvas frame. Empty when the frame is not found.
std::optional<std::pair<int, int>> FirstSwatch()
{
    const Settled& shown = bench->Program();
    for (int y = shown.top; y < shown.top + 80; ++y)
        if (shown.screen[y * bench->X().Width() + shown.left + 300] == 0)
            return std::make_pair(shown.left + 842, y - 5 + 27);
    return std::nullopt;
}

// SDL's disk driver writes the device's samples at the device's pace while it is open, and starts
// the file afresh when it opens again. The program closes the device after three seconds of silence:
// waits until the file has stopped growing.
bool WaitForDeviceClosed(const std::string& file)
{
    std::uintmax_t size = 0;
    int still = 0;
    for (const auto until = Clock::now() + 15s; Clock::now() < until && still < 3;) {
        std::this_thread::sleep_for(100ms);
        std::error_code ec;
        const std::uintmax_t now = std::filesystem::file_size(file, ec);
        still = !ec && now == size ? still + 1 : 0;
        size = ec ? 0 : now;
    }
    return still >= 3;
}

// How strongly `hz` sounds in `frames` frames of the left channel from `from` (Goertzel).
double ToneLevel(const std::vector<float>& stereo, std::size_t from, std::size_t frames, double hz)
{
    const double w = 2 * M_PI * hz / 48000, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double s0 = stereo[2 * (from + i)] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(frames);
}

// Whether what the device was given since it opened holds MIDI note `note`: in its loudest 80 ms, the
// note's pitch is audible and at least four times as strong as a semitone above or below it.
bool CaptureHoldsNote(const std::string& file, int note)
{
    const std::string bytes = ReadFile(file);
    std::vector<float> stereo(bytes.size() / (2 * sizeof(float)) * 2);
    std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
    constexpr std::size_t kWindow = 48000 * 80 / 1000;
    const std::size_t frames = stereo.size() / 2;
    if (frames < kWindow)
        return false;
    std::size_t loudest = 0;
    double best = -1;
    for (std::size_t from = 0; from + kWindow <= frames; from += kWindow / 4) {
        double energy = 0;
        for (std::size_t i = 2 * from; i < 2 * (from + kWindow); i += 2)
            energy += double(stereo[i]) * stereo[i];
        if (energy > best) {
            best = energy;
            loudest = from;
        }
    }
    const auto hz = [](double n) { return 440.0 * std::pow(2.0, (n - 69) / 12); };
    const double level = ToneLevel(stereo, loudest, kWindow, hz(note));
    return level > 1e-3 && level > 4 * ToneLevel(stereo, loudest, kWindow, hz(note - 1)) &&
        level > 4 * ToneLevel(stereo, loudest, kWindow, hz(note + 1));
}

// The main thread of `pid` watched from just before a click at (x, y) until 1.5 s after it.
MainThreadWatch::Result WatchClick(pid_t pid, int x, int y)
{
    MainThreadWatch watch(pid);
    std::this_thread::sleep_for(20ms); // looks before the click
    const auto click = Clock::now();
    Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    std::this_thread::sleep_until(click + 1500ms);
    const auto result = watch.Stop();
    Xdotool({"mousemove", std::to_string(bench->X().Width() / 2), std::to_string(bench->X().Height() - 10)});
    return result;
}

struct FirstTone {
    MainThreadWatch::Result click;
    double rssStartedMiB = 0, rssToneMiB = 0;
    bool heard = false;
};

// The program started on SDL's disk driver; resident memory 2 s after its first frame; once the
// device has closed after the start sound, a click on swatch 1 (note 88, the first tone) watched;
// resident memory 2 s after the click, and whether the device was given the note. Leaves the
// program running for the caller to stop.
std::optional<FirstTone> ClickFirstTone(pid_t& pid, const std::string& capture)
{
    const auto swatch = FirstSwatch();
    if (!swatch)
        throw std::runtime_error("no canvas frame on the settled screen");
    std::filesystem::remove(capture);
    auto env = bench->Environment("disk");
    env.push_back("SDL_DISKAUDIOFILE=" + capture);
    pid = Spawn({kProgram}, env);
    if (!bench->WaitFor(bench->Program(), 20s))
        return std::nullopt;
    FirstTone t;
    std::this_thread::sleep_for(2s);
    t.rssStartedMiB = ResidentMiB(pid);
    if (!WaitForDeviceClosed(capture))
        return std::nullopt;
    const auto click = Clock::now();
    t.click = WatchClick(pid, swatch->first, swatch->second);
    std::this_thread::sleep_until(click + 2s);
    t.rssToneMiB = ResidentMiB(pid);
    t.heard = CaptureHoldsNote(capture, 88);
    return t;
}

// The first click on a swatch, the trivial window clicked in its middle beside it as the floor (Qt
// taking a click to a window that does nothing with it), the two in turn.
void BM_FirstTone(benchmark::State& state)
{
    const std::string capture = bench->RuntimeDir() + "/device.raw";
    std::vector<double> longest, busy, floorLongest, floorBusy, rss, looks;
    for (auto _ : state) {
        const Settled& trivial = bench->Trivial();
        const pid_t floor = bench->Start(kTrivialWindow);
        if (!bench->WaitFor(trivial, 20s)) {
            state.SkipWithError("the trivial window never showed its first frame");
            Stop(floor);
            break;
        }
        std::this_thread::sleep_for(1s);
        const auto f = WatchClick(floor, (trivial.left + trivial.right) / 2, (trivial.top + trivial.bottom) / 2);
        bench->StopAndClear(floor);

        pid_t pid = -1;
        const auto t = ClickFirstTone(pid, capture);
        bench->StopAndClear(pid);
        if (!t || !t->heard) {
            state.SkipWithError(!t ? "the program never showed its first frame, or its device never closed"
                                   : "the first tone was not played");
            break;
        }
        state.SetIterationTime(t->click.longestMs / 1000);
        longest.push_back(t->click.longestMs);
        busy.push_back(t->click.busyMs);
        floorLongest.push_back(f.longestMs);
        floorBusy.push_back(f.busyMs);
        rss.push_back(t->rssToneMiB);
        looks.push_back(t->click.lookUs);
    }
    std::filesystem::remove(capture);
    if (longest.empty())
        return;
    state.counters["longest_ms"] = Median(longest);
    state.counters["longest_ms_worst"] = *std::max_element(longest.begin(), longest.end());
    state.counters["busy_ms"] = Median(busy);
    state.counters["qt_window_longest_ms"] = Median(floorLongest);
    state.counters["qt_window_busy_ms"] = Median(floorBusy);
    state.counters["rss_first_tone_MiB"] = Median(rss);
    state.counters["look_us"] = Median(looks);
}
BENCHMARK(BM_FirstTone)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_MemoryToneAndIdle(benchmark::State& state)
{
    const std::string capture = bench->RuntimeDir() + "/device.raw";
    for (auto _ : state) {
        const pid_t trivial = bench->Start(kTrivialWindow);
        bench->WaitFor(bench->Trivial(), 20s);
        std::this_thread::sleep_for(1s);
        state.counters["qt_window_rss_MiB"] = ResidentMiB(trivial);
        bench->StopAndClear(trivial);

        pid_t pid = -1;
        const auto t = ClickFirstTone(pid, capture);
        if (!t || !t->heard) {
            state.SkipWithError(!t ? "the program never showed its first frame, or its device never closed"
                                   : "the first tone was not played");
            bench->StopAndClear(pid);
            break;
        }
        state.counters["rss_started_MiB"] = t->rssStartedMiB;
        state.counters["rss_first_tone_MiB"] = t->rssToneMiB;

        std::this_thread::sleep_for(8s); // 10 s after the click
        const double cpu0 = ProcessCpuSeconds(pid);
        const long long switches0 = ContextSwitches(pid);
        std::this_thread::sleep_for(5s);
        state.counters["idle_core_percent"] = 100 * (ProcessCpuSeconds(pid) - cpu0) / 5;
        state.counters["idle_wakeups_per_s"] = static_cast<double>(ContextSwitches(pid) - switches0) / 5;
        bench->StopAndClear(pid);
    }
    std::filesystem::remove(capture);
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
