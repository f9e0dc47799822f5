#pragma once
// A private copy of an application bundle in a temporary folder, to damage and to run.

#include <string>

#include <QProcessEnvironment>

#include "support/TempFolders.h"

// The build's own bundle.
std::string BuiltBundlePath();
// The build's bundle with the tests' page volume (FixturePages.h) in place of the real one, made
// when the tests are built. Shared by every test: never to be changed.
std::string FixtureBundlePath();
// Makes the class library in this process see the fixture bundle as the running program's.
void UseFixtureBundleInProcess();

struct ProgramRun {
    int exitCode = -1;
    bool crashed = false;
    bool timedOut = false;
    std::string out;
    std::string err;
    // At most this many megabytes were resident at the run's peak: the largest peak of every program
    // this process has run and waited for so far, this one included.
    long peakMB = -1;
    // Lines of stderr that are ours, without Qt's own diagnostics.
    std::string ErrLines() const;
};

class TestBundle {
public:
    // A copy of the bundle at `source`: the build's own, or FixtureBundlePath().
    explicit TestBundle(const std::string& source = BuiltBundlePath());

    std::string Folder() const;                              // the folder that holds the bundle
    std::string Path(const std::string& relative) const;     // inside Hueberry.app
    std::string ExecutablePath() const;

    void Remove(const std::string& relative);
    void Write(const std::string& relative, const std::string& bytes);
    void RenameBundle(const std::string& newName);
    void RenameContents(const std::string& newName);

    // Makes the class library in this process see this bundle as the running program's.
    void UseInProcess() const;

    // Runs the copied program (offscreen). A run that outlives the timeout is killed. With
    // `addressSpaceMB`, the program has no more address space than that: memory it cannot get
    // fails to be allocated, as on a machine that has no more.
    ProgramRun Run(int timeoutMs = 20000, const QProcessEnvironment& env = OffscreenEnvironment(),
        long addressSpaceMB = 0) const;
    static QProcessEnvironment OffscreenEnvironment();

private:
    TempFolder folder_;
    std::string bundleName_ = "Hueberry.app";
    std::string contentsName_ = "Contents";
};
