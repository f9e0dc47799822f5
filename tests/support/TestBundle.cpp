/*
 * Copies an application bundle into a temporary folder, edits it there and runs its program as a
 * child process. Every path is built from the current bundle and contents names, so RenameBundle
 * and RenameContents move every later Path and ExecutablePath. UseInProcess and
 * UseFixtureBundleInProcess point classlib's Services at an executable inside a bundle for code
 * run in this process. Run instead starts that executable and collects its output, exit state and
 * memory peak.
 */
#include "TestBundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QDir>
#include <QProcess>

#include <sys/resource.h>

#include "TempFolders.h"
#include "classlib/core/Services.h"

namespace fs = std::filesystem;

std::string BuiltBundlePath() { return std::string(HUEBERRY_TEST_BUILD_DIR) + "/Hueberry.app"; }

std::string FixtureBundlePath() { return HUEBERRY_TEST_FIXTURE_BUNDLE; }

void UseFixtureBundleInProcess() { classlib::Services().executablePath = FixtureBundlePath() + "/Contents/Linux/hueberry"; }

std::string ProgramRun::ErrLines() const
{
    std::istringstream in(err);
    std::string line, out;
    while (std::getline(in, line)) {
        // Lines starting "QStandardPaths:" or containing "propagateSizeHints" are dropped; every
        // other stderr line is kept in order.
        if (line.rfind("QStandardPaths:", 0) == 0 || line.find("propagateSizeHints") != std::string::npos)
            continue;
        out += line + "\n";
    }
    return out;
}

TestBundle::TestBundle(const std::string& source) : folder_("bundle")
{
    // folder_ is made in the initialiser list, so the temporary folder exists before the whole
    // bundle tree is copied into it.
    fs::copy(source, fs::path(Folder()) / bundleName_, fs::copy_options::recursive);
}

std::string TestBundle::Folder() const { return folder_.Path(); }

std::string TestBundle::Path(const std::string& relative) const
{
    return (fs::path(Folder()) / bundleName_ / relative).string();
}

std::string TestBundle::ExecutablePath() const { return Path(contentsName_ + "/Linux/hueberry"); }

void TestBundle::RenameContents(const std::string& newName)
{
    fs::rename(Path(contentsName_), Path(newName));
    contentsName_ = newName;
}

void TestBundle::Remove(const std::string& relative) { fs::remove_all(Path(relative)); }

void TestBundle::Write(const std::string& relative, const std::string& bytes)
{
    std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << bytes;
}

void TestBundle::RenameBundle(const std::string& newName)
{
    fs::rename(fs::path(Folder()) / bundleName_, fs::path(Folder()) / newName);
    bundleName_ = newName;
}

void TestBundle::UseInProcess() const { classlib::Services().executablePath = ExecutablePath(); }

QProcessEnvironment TestBundle::OffscreenEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    return env;
}

ProgramRun TestBundle::Run(int timeoutMs, const QProcessEnvironment& env, long addressSpaceMB) const
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (addressSpaceMB > 0) {
        p.setChildProcessModifier([addressSpaceMB] {
            // The modifier runs in the child between fork and exec, so the limit binds only the
            // program; shifting by 20 turns megabytes into bytes, e.g. 512 becomes 536870912.
            const rlimit limit{rlim_t(addressSpaceMB) << 20, rlim_t(addressSpaceMB) << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    }
    p.setWorkingDirectory(QDir::rootPath()); // the program must not depend on the working directory
    p.start(QString::fromStdString(ExecutablePath()), {});
    ProgramRun r;
    // A program that has not started within 10 s gives back a ProgramRun with its default fields.
    if (!p.waitForStarted(10000))
        return r;
    if (!p.waitForFinished(timeoutMs)) {
        r.timedOut = true;
        // Killing makes QProcess report a crash exit, so a timed-out run also shows crashed; the 5
        // s wait lets the child be reaped before its figures are read.
        p.kill();
        p.waitForFinished(5000);
    }
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    // RUSAGE_CHILDREN covers every child this process has waited for, and ru_maxrss is the largest
    // among them, in kilobytes.
    r.peakMB = children.ru_maxrss / 1024;
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}
