#include "classlib/audio/NoteSynth.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace classlib::audio {

namespace {

// Loading takes a core for some milliseconds, and starts at a click. Where the event loop's thread
// shares that core, it would wait for the core (up to a scheduler tick) each time it wakes up to
// draw the click's answer: at a lower priority, this thread gives the core up as soon as the event
// loop's thread wakes, yet still gets a share of a busy machine, so that the note is not held up
// for long and a lock it holds is soon let go. It shares no lock with the event loop's thread while
// it works: not even the memory allocator's, as each thread allocates from a pool of its own
// (glibc's default).
void RunBehindTheEventLoop()
{
    constexpr int kNiceness = 10; // a tenth of a normal thread's share of a busy core
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
}

} // namespace

std::string FindGeneralMidiSoundfont()
{
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/TimGM6mb.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

NoteSynth::NoteSynth(int sampleRate, std::function<void()> wake)
    : sampleRate_(sampleRate), wake_(std::move(wake)), rendered_(2 * kChunkFrames)
{
    program_.fill(-1);
    prepared_.fill(-1);
}

NoteSynth::~NoteSynth()
{
    Shutdown();
    engine_ = nullptr;
}

void NoteSynth::Prepare()
{
    std::lock_guard lock(mutex_);
    StartLoading();
}

void NoteSynth::Prepare(int channel, int program)
{
    std::lock_guard lock(mutex_);
    if (state_ == State::NotLoaded || state_ == State::Loading)
        prepared_[std::size_t(channel)] = program;
    StartLoading();
}

bool NoteSynth::Load()
{
    std::unique_lock lock(mutex_);
    StartLoading();
    loaded_.wait(lock, [this] { return state_ != State::Loading; });
    return state_ == State::Loaded;
}

void NoteSynth::WaitUntilLoaded()
{
    std::unique_lock lock(mutex_);
    loaded_.wait(lock, [this] { return state_ != State::Loading; });
}

void NoteSynth::Shutdown()
{
    WaitUntilLoaded();
    std::lock_guard lock(mutex_);
    if (loader_.joinable())
        loader_.join(); // it has finished: only its last steps may still be running
}

void NoteSynth::StartLoading()
{
    if (state_ != State::NotLoaded)
        return;
    try {
        loader_ = std::thread([this] { LoadOnThisThread(); });
        state_ = State::Loading;
    } catch (const std::system_error&) {
        // No thread to load on (short of memory or threads): the notes asked for stay silent,
        // and the next one tries again.
        waiting_.clear();
        prepared_.fill(-1);
    }
}

void NoteSynth::LoadOnThisThread()
{
    RunBehindTheEventLoop();
    const std::string soundfont = FindGeneralMidiSoundfont();
    std::unique_ptr<NoteEngine> engine = soundfont.empty() ? nullptr : NewNoteEngine(sampleRate_, soundfont);

    // The programs wanted so far are chosen here, reading their samples, before anyone else can
    // reach the synthesizer: the lock is then held only to start the notes kept.
    std::array<int, kChannels> chosen{};
    chosen.fill(-1);
    if (engine) {
        {
            std::lock_guard lock(mutex_);
            chosen = prepared_;
            for (const Note& n : waiting_)
                if (n.velocity > 0 && chosen[std::size_t(n.channel)] < 0)
                    chosen[std::size_t(n.channel)] = n.program;
        }
        for (int channel = 0; channel < kChannels; ++channel)
            if (chosen[std::size_t(channel)] >= 0)
                engine->ProgramChange(channel, chosen[std::size_t(channel)]);
    }

    {
        std::lock_guard lock(mutex_);
        bool started = false;
        if (engine) {
            program_ = chosen;
            // The notes asked for while loading, in the order they were asked for.
            for (const Note& n : waiting_) {
                Play(*engine, n);
                started = started || n.velocity > 0;
            }
            ownEngine_ = std::move(engine);
            engine_ = ownEngine_.get();
            state_ = State::Loaded;
        } else {
            state_ = State::Failed;
        }
        waiting_.clear();
        prepared_.fill(-1);
        // Before anyone waiting for the load goes on, the output is woken for what has started.
        if (started && wake_)
            wake_();
    }
    loaded_.notify_all();
}

int NoteSynth::AllocateChannel()
{
    std::lock_guard lock(mutex_);
    const int channel = nextChannel_;
    nextChannel_ = (nextChannel_ + 1) % kChannels;
    if (nextChannel_ == kPercussionChannel)
        nextChannel_ = kPercussionChannel + 1;
    return channel;
}

void NoteSynth::PlayNote(int channel, int program, int note, int velocity)
{
    const Note n{channel, program, std::clamp(note, 0, 127), std::min(velocity, 127)};
    std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Loaded:
        Play(*engine_, n);
        break;
    case State::Failed:
        break;
    case State::NotLoaded:
    case State::Loading:
        waiting_.push_back(n);
        StartLoading();
        break;
    }
}

void NoteSynth::Play(NoteEngine& engine, const Note& n)
{
    if (n.velocity <= 0) {
        engine.NoteOff(n.channel, n.note);
        return;
    }
    if (program_[n.channel] != n.program) {
        engine.ProgramChange(n.channel, n.program);
        program_[n.channel] = n.program;
    }
    engine.NoteOn(n.channel, n.note, n.velocity);
}

void NoteSynth::ReleaseChannel(int channel)
{
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [channel](const Note& n) { return n.channel == channel; });
    prepared_[std::size_t(channel)] = -1;
    if (NoteEngine* engine = engine_)
        engine->AllNotesOff(channel);
}

void NoteSynth::StopAll()
{
    {
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    if (NoteEngine* engine = engine_)
        engine->AllSoundsOff();
    dropRendered_ = true;
}

void NoteSynth::MixInto(float* out, int frames)
{
    NoteEngine* engine = engine_;
    if (!engine)
        return;
    if (dropRendered_.exchange(false))
        renderedLeft_ = 0;
    for (int done = 0; done < frames;) {
        if (renderedLeft_ == 0) {
            const int wanted = frames - done;
            const int blocks = std::min(kChunkFrames, wanted + kBlockFrames - 1) / kBlockFrames;
            float* buf = rendered_.data();
            engine->Render(buf, blocks * kBlockFrames);
            renderedOffset_ = 0;
            renderedLeft_ = blocks * kBlockFrames;
        }
        const int n = std::min<int>(renderedLeft_, frames - done);
        const float* src = rendered_.data() + 2 * renderedOffset_;
        float* dst = out + 2 * done;
        for (int i = 0; i < 2 * n; ++i)
            dst[i] += src[i];
        renderedOffset_ += n;
        renderedLeft_ -= n;
        done += n;
    }
}

bool NoteSynth::IsActive() const
{
    NoteEngine* engine = engine_;
    return engine && (renderedLeft_ > 0 || engine->ActiveVoices() > 0);
}

} // namespace classlib::audio
