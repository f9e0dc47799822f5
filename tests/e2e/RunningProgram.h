#pragma once
// The built program running on a Desktop from a private copy of its bundle, with the sound it
// plays captured by SDL's disk audio driver into a private folder. The program is ended and its
// folders removed with the object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>

#include "e2e/CapturedAudio.h"
#include "e2e/Desktop.h"
#include "support/TestBundle.h"

namespace e2e {

struct ProgramExit {
    bool exited = false;  // false: still running when the time was up
    bool crashed = false; // ended by a signal
    int code = -1;
};

class RunningProgram {
public:
    // Runs the fixture bundle (FixtureBundlePath: the tests' page volume, four regions split by a
    // black cross). `prepare` may change a private copy of it before the program starts.
    explicit RunningProgram(const Desktop& desktop, const std::function<void(TestBundle&)>& prepare = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }
    qint64 Pid() const { return pid_; }

    // The program's windows on the desktop (see Desktop).
    std::vector<DesktopWindow> Windows() const { return desktop_.Windows(pid_); }
    std::optional<DesktopWindow> WaitForWindow(const QString& titlePattern, int timeoutMs = 10000) const
    {
        return desktop_.WaitForWindow(pid_, titlePattern, timeoutMs);
    }
    bool WaitUntilGone(const QString& titlePattern, int timeoutMs = 5000) const
    {
        return desktop_.WaitUntilGone(pid_, titlePattern, timeoutMs);
    }

    ProgramExit WaitForExit(int timeoutMs = 10000);
    // What the program wrote to its standard error so far.
    std::string Stderr() const;

    // How much sound the device has taken so far: the position, in the capture, of "now"
    // (0 before the program opened its device). Mark it before an action to find what the
    // action sounded.
    double AudioClockMs() const;
    CapturedAudio Audio() const { return CapturedAudio::FromFile(AudioFile()); }
    // Waits until the last `quietMs` of the capture are silent.
    bool WaitForSilence(double quietMs = 300, int timeoutMs = 15000) const;
    // Waits until the capture reaches the position.
    bool WaitForAudio(double untilMs, int timeoutMs = 5000) const;

private:
    std::string AudioFile() const;

    const Desktop& desktop_;
    std::optional<TestBundle> bundle_; // only when the test changes it
    TempFolder dir_{"program"}; // runtime folder, capture, standard output and error
    QProcess process_;
    bool started_ = false;
    qint64 pid_ = 0;
    std::optional<ProgramExit> exit_;
};

} // namespace e2e
