// The real program plays its start sound on the sound device once it has started: SDL's disk driver
// stands in for the device and writes what it would play to a file, at the device's pace.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "support/AudioProbe.h"
#include "support/TestBundle.h"

namespace {

using namespace std::chrono_literals;

std::vector<float> ReadSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);)
        samples.push_back(s);
    return samples;
}

TEST(StartSound, PlaysOnTheDeviceOnceTheProgramHasStarted)
{
    QTemporaryDir dir;
    const std::string device = dir.filePath("device.raw").toStdString();
    QProcessEnvironment env = TestBundle::OffscreenEnvironment();
    env.insert("SDL_AUDIODRIVER", "disk");
    env.insert("SDL_DISKAUDIOFILE", QString::fromStdString(device));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HUEBERRY_TEST_EXECUTABLE, {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // Until the sound has started and has had time to end (the start sound lasts 1.35 s).
    long onset = -1;
    std::vector<float> left;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(100ms);
        left = audiotest::Left(ReadSamples(device));
        onset = audiotest::FirstAudible(left, 1e-3f);
        if (onset >= 0 && left.size() > std::size_t(onset) + 48000 * 3 / 2)
            break;
    }
    program.kill();
    program.waitForFinished(5000);
    ASSERT_GE(onset, 0) << "nothing was heard";
    // Volume 90 of a sound that peaks at -3 dBFS; it ends within 1.4 s of its start.
    EXPECT_NEAR(audiotest::Peak(left), 0.9f * 0.708f, 0.05f);
    EXPECT_LE(audiotest::LastAudible(left, 1e-3f) - onset, 48000 * 14 / 10);
}

} // namespace
