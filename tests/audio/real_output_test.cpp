// The outputs the program really uses, in real time. With no sound device (SDL is asked for a
// driver that does not exist) the program keeps its timing on the silent clock: sounds end when
// they would have ended and nothing blocks. SDL's own "dummy" driver, which consumes audio at the
// device's pace, runs the device path: the callback, closing the device after a few seconds of
// silence and opening it again for the next sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "classlib/audio/AudioEngine.h"
#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/DeviceOutput.h"
#include "classlib/audio/SdlOutput.h"
#include "classlib/audio/Sound.h"
#include "classlib/audio/Speech.h"
#include "classlib/core/StartUp.h"
#include "classlib/ui/NotePlayer.h"

namespace {

using namespace std::chrono_literals;
using classlib::audio::AudioEngine;
using Clock = std::chrono::steady_clock;

class RealOutputTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ::testing::internal::CaptureStderr();
        engine.InstallOutput(classlib::audio::OpenDeviceOutput(engine.GetMixer(), GetParam()));
        engine.InstallOutput(classlib::audio::OpenDeviceOutput(engine.GetMixer(), GetParam()));
        stderrText = ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        engine.StopAll();
        engine.InstallOutput(nullptr);
    }

    // Waits, as a program's event loop would, until the sound has ended; the time it took.
    static std::chrono::duration<double> WaitUntilEnded(const classlib::Sound& sound)
    {
        const auto start = Clock::now();
        while (sound.IsPlaying() && Clock::now() - start < 10s)
            std::this_thread::sleep_for(5ms);
        return Clock::now() - start;
    }

    static classlib::Ref<classlib::Sound> Beep(double seconds)
    {
        classlib::audio::StereoSamples samples(static_cast<std::size_t>(seconds * classlib::audio::kMixRate) * 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i / 2)));
        return classlib::New<classlib::Sound>(std::make_shared<const classlib::audio::StereoSamples>(samples));
    }

    AudioEngine& engine = AudioEngine::Instance();
    std::string stderrText;
};

TEST_P(RealOutputTest, ReportsAMissingDeviceAtMostOnceInOneLine)
{
    EXPECT_LE(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
}

TEST_P(RealOutputTest, SoundEndsWhenItWouldHaveEnded)
{
    auto sound = Beep(0.3);
    const auto start = Clock::now();
    sound->Play();
    EXPECT_LT(Clock::now() - start, 100ms); // returns at once
    EXPECT_TRUE(sound->IsPlaying());
    const auto took = WaitUntilEnded(*sound);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_GE(took.count(), 0.25); // played out in real time, not skipped
}

TEST_P(RealOutputTest, PlaysAgainAfterFallingIdle)
{
    auto sound = Beep(0.1);
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(100ms); // long enough for a device to be paused
        sound->Play();
        EXPECT_TRUE(sound->IsPlaying());
        WaitUntilEnded(*sound);
        EXPECT_FALSE(sound->IsPlaying()) << "round " << i;
    }
}

TEST_P(RealOutputTest, NotesAndSpeechDoNotBlock)
{
    auto player = classlib::New<classlib::NotePlayer>();
    player->SetInstrument(9);
    auto sound = Beep(0.2);
    const auto start = Clock::now();
    player->PlayNote(76, 127);
    classlib::Speak("This circle displays the currently selected color.", true);
    sound->Play();
    player->PlayNote(76, 0);
    EXPECT_LT(Clock::now() - start, 500ms);
    WaitUntilEnded(*sound);
    EXPECT_FALSE(sound->IsPlaying());
}

// Threads of this process whose name starts with `prefix`.
int ThreadsNamed(const std::string& prefix)
{
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        n += name.starts_with(prefix);
    }
    return n;
}

// SDL keeps a thread awake while a device is open, paused or not: after a few seconds of silence
// the device is closed, and the next sound opens it again.
TEST(SdlOutput, DeviceClosesWhenSilentAndOpensForTheNextSound)
{
    auto& engine = AudioEngine::Instance();
    engine.InstallOutput(classlib::audio::OpenDeviceOutput(engine.GetMixer(), "dummy"));
    classlib::audio::StereoSamples samples(static_cast<std::size_t>(0.1 * classlib::audio::kMixRate) * 2, 0.1f);
    auto sound = classlib::New<classlib::Sound>(std::make_shared<const classlib::audio::StereoSamples>(samples));
    const auto playAndEnd = [&] {
        sound->Play();
        const auto start = Clock::now();
        while (ThreadsNamed("SDLAudio") == 0 && Clock::now() - start < 5s)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(ThreadsNamed("SDLAudio"), 1) << "the device's thread";
        while (sound->IsPlaying() && Clock::now() - start < 5s)
            std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(sound->IsPlaying());
    };
    playAndEnd();
    std::this_thread::sleep_for(4s); // three seconds of silence close the device
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0) << "the device is still open";
    playAndEnd();
    engine.InstallOutput(nullptr);
}

// During the program's start-up the device is not opened: a sound started then (the start sound)
// plays once the first window has been drawn.
TEST(SdlOutput, SoundDuringStartUpWaitsForItsEnd)
{
    auto& engine = AudioEngine::Instance();
    engine.InstallOutput(classlib::audio::OpenDeviceOutput(engine.GetMixer(), "dummy"));
    classlib::audio::StereoSamples samples(static_cast<std::size_t>(0.1 * classlib::audio::kMixRate) * 2, 0.1f);
    auto sound = classlib::New<classlib::Sound>(std::make_shared<const classlib::audio::StereoSamples>(samples));
    classlib::BeginStartUp();
    sound->Play();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0) << "the device opened during start-up";
    EXPECT_TRUE(sound->IsPlaying());
    classlib::EndStartUp();
    const auto start = Clock::now();
    while (sound->IsPlaying() && Clock::now() - start < 5s)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_GE(Clock::now() - start, 90ms) << "played out in real time";
    engine.InstallOutput(nullptr);
}

TEST(SdlOutput, OpensTheNamedDriverOrSaysWhyNot)
{
    classlib::audio::Mixer mixer(classlib::audio::kMixRate);
    std::string error;
    EXPECT_TRUE(classlib::audio::SdlOutput::Open(mixer, "dummy", error)) << error;
    EXPECT_FALSE(classlib::audio::SdlOutput::Open(mixer, "no-such-driver", error));
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(NoDevice, RealOutputTest, ::testing::Values("no-such-driver"));
INSTANTIATE_TEST_SUITE_P(SdlDummyDevice, RealOutputTest, ::testing::Values("dummy"));

} // namespace
