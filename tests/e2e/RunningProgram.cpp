/*
 * Starts the program on the given desktop, with its environment, output files and audio capture
 * inside the object's own temporary folder. When the desktop is not ready, nothing starts and
 * Started stays false. The audio methods read the capture file that SDL's disk driver keeps
 * appending to, and they poll it through WaitUntil. The destructor ends the program: first it
 * asks, then it kills.
 */
#include "e2e/RunningProgram.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QDir>


namespace e2e {

RunningProgram::RunningProgram(const Desktop& desktop, const std::function<void(TestBundle&)>& prepare)
    : desktop_(desktop)
{
    if (!desktop.Ready())
        return;
    // Without prepare, the fixture bundle runs in place; with prepare, a private copy is made and
    // changed, and its executable runs instead.
    std::string executable = FixtureBundlePath() + "/Contents/Linux/hueberry";
    if (prepare) {
        bundle_.emplace(FixtureBundlePath());
        prepare(*bundle_);
        executable = bundle_->ExecutablePath();
    }
    const QString runtime = QString::fromStdString(dir_.File("runtime"));
    QDir().mkdir(runtime);
    // The runtime folder is made owner-only, the mode the XDG runtime directory rules require.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = desktop.ClientEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("SDL_AUDIODRIVER", "disk");
    env.insert("SDL_DISKAUDIOFILE", QString::fromStdString(AudioFile()));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QDir::rootPath());
    process_.setStandardOutputFile(QString::fromStdString(dir_.File("stdout")));
    process_.setStandardErrorFile(QString::fromStdString(dir_.File("stderr")));
    // Registered before start, so the program ends with the test process from its first moment.
    EndWithTestProcess(process_);
    process_.start(QString::fromStdString(executable), {});
    started_ = process_.waitForStarted(10000);
    // The pid stays 0 when the start failed.
    pid_ = started_ ? process_.processId() : 0;
}

RunningProgram::~RunningProgram()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // The program gets 3 s to end after terminate before it is killed.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

ProgramExit RunningProgram::WaitForExit(int timeoutMs)
{
    // The result is cached, so once the program has finished, later calls give the same answer.
    if (exit_)
        return *exit_;
    // Returns the default, with exited false and code -1, when the program never started or is
    // still running.
    if (!started_ || !process_.waitForFinished(timeoutMs))
        return {};
    exit_ = ProgramExit{true, process_.exitStatus() == QProcess::CrashExit, process_.exitCode()};
    return *exit_;
}

std::string RunningProgram::Stderr() const
{
    std::ifstream in(dir_.File("stderr"));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string RunningProgram::AudioFile() const { return dir_.File("sound.raw"); }

double RunningProgram::AudioClockMs() const
{
    std::error_code ec;
    // The error_code form makes a missing capture, before the device opens, give 0 instead of
    // throwing.
    const auto bytes = std::filesystem::file_size(AudioFile(), ec);
    if (ec)
        return 0;
    // The integer division drops a partial frame; bytes equal to kRate frames give 1000 ms.
    return double(bytes / CapturedAudio::kBytesPerFrame) * 1000.0 / CapturedAudio::kRate;
}

bool RunningProgram::WaitForSilence(double quietMs, int timeoutMs) const
{
    return WaitUntil(
        [&] {
            const CapturedAudio audio = Audio();
            // The length check keeps the start of the quiet span from going negative.
            return audio.LengthMs() >= quietMs && audio.SilentBetween(audio.LengthMs() - quietMs, audio.LengthMs());
        },
        timeoutMs);
}

bool RunningProgram::WaitForAudio(double untilMs, int timeoutMs) const
{
    return WaitUntil([&] { return AudioClockMs() >= untilMs; }, timeoutMs);
}

} // namespace e2e
