// The sound loaders, run as the real program on damaged copies of the bundle.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/TestBundle.h"

namespace fs = std::filesystem;

namespace {

// One kind of damage done to a fresh bundle before the run: apply changes its files, and message
// is the whole error output expected.
struct Damage {
    const char* what;
    std::function<void(TestBundle&)> apply;
    const char* message;
};

class SoundLoaderRun : public ::testing::TestWithParam<Damage> {};

// Damaged resources must end in a normal quit with exit code 0, after the program reports the
// first step that fails.
TEST_P(SoundLoaderRun, FirstFailingStepDecidesTheMessageThenExitZero)
{
    TestBundle bundle;
    GetParam().apply(bundle);
    const ProgramRun r = bundle.Run();
    ASSERT_FALSE(r.timedOut) << "the program did not quit";
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 0);
    // Exactly one message: no later loader ran.
    EXPECT_EQ(r.ErrLines(), std::string(GetParam().message) + "\n");
}

// Replaces a sound with a few bytes of text, so the file exists and opens but does not decode.
const auto kNotASound = [](TestBundle& b, const char* f) { b.Write(std::string("Contents/Resources/") + f, "no sound"); };
const auto kMissing = [](TestBundle& b, const char* f) { b.Remove(std::string("Contents/Resources/") + f); };
// Removes the file first, because mkfifo fails when the path already exists.
const auto kFifo = [](TestBundle& b, const char* f) {
    kMissing(b, f);
    mkfifo(b.Path(std::string("Contents/Resources/") + f).c_str(), 0600);
};
// The sample rate in the header of a WAV file written by libsndfile (its "fmt " chunk comes first).
const auto kRate = [](TestBundle& b, const char* f, std::uint32_t rate) {
    std::fstream file(b.Path(std::string("Contents/Resources/") + f), std::ios::in | std::ios::out | std::ios::binary);
    // In a canonical WAV, the rate follows the 12-byte RIFF header, the 8 bytes of the fmt chunk's
    // id and size, and 2 bytes each of format and channel count: 12+8+2+2 = 24. The rate is
    // little-endian, so the low byte is written first; a rate of 1 is written as 01 00 00 00.
    file.seekp(24);
    for (int i = 0; i < 4; ++i)
        file.put(char((rate >> (8 * i)) & 0xFF));
};

// Each missing sound gives its loader's message. With cSound and bSound both missing, the message
// is cSound's alone, so cSound's loader runs before bSound's. The last three cases make earlier
// sounds unusable without removing them and still get bSound's message, so the run goes past those
// sounds.
INSTANTIATE_TEST_SUITE_P(Cases, SoundLoaderRun,
    ::testing::Values(
        Damage{"bundle under another name", [](TestBundle& b) { b.RenameBundle("Colours.app"); },
            "Program resources damaged. [101C]"},
        Damage{"bundle without Contents",
            [](TestBundle& b) { b.RenameContents("Innards"); },
            "Program resources damaged. [102C]"},
        Damage{"no Resources folder", [](TestBundle& b) { b.Remove("Contents/Resources"); },
            "Program resources damaged. [103C.1]"},
        Damage{"start sound missing", [](TestBundle& b) { kMissing(b, "dSound.wav"); },
            "Program resources damaged. [103C.2]"},
        Damage{"page-forward sound missing", [](TestBundle& b) { kMissing(b, "cSound.wav"); },
            "Program resources damaged. [103E.2]"},
        Damage{"random sound missing", [](TestBundle& b) { kMissing(b, "eSound.wav"); },
            "Program resources damaged. [103E.2]"},
        Damage{"page-back sound missing", [](TestBundle& b) { kMissing(b, "bSound.wav"); },
            "Program resources damaged. [103D.2]"},
        Damage{"two missing: only the first loader speaks",
            [](TestBundle& b) {
                kMissing(b, "cSound.wav");
                kMissing(b, "bSound.wav");
            },
            "Program resources damaged. [103E.2]"},
        Damage{"undecodable sound is silent, not fatal",
            [](TestBundle& b) {
                kNotASound(b, "dSound.wav");
                kNotASound(b, "eSound.wav");
                kMissing(b, "bSound.wav");
            },
            "Program resources damaged. [103D.2]"},
        Damage{"a FIFO in place of a sound is silent, not waited on",
            [](TestBundle& b) {
                kFifo(b, "dSound.wav");
                kFifo(b, "cSound.wav");
                kMissing(b, "bSound.wav");
            },
            "Program resources damaged. [103D.2]"},
        Damage{"a sound whose rate reads 1 Hz is silent, not out of memory",
            [](TestBundle& b) {
                kRate(b, "dSound.wav", 1);
                kRate(b, "eSound.wav", 4);
                kMissing(b, "bSound.wav");
            },
            "Program resources damaged. [103D.2]"}),
    [](const auto& info) { return std::to_string(info.index); });

// Clearing the display variables and the platform choice leaves Qt no display to use. Unlike
// damaged resources, this must end with a non-zero exit code and a single line on the error
// output.
TEST(ProgramRun, WithNoDisplayAtAllSaysSoAndExitsNonZero)
{
    TestBundle bundle;
    bundle.Remove("Contents/Resources/dSound.wav"); // would quit at once if it got that far
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const ProgramRun r = bundle.Run(20000, env);
    ASSERT_FALSE(r.timedOut);
    EXPECT_FALSE(r.crashed);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.ErrLines(), "Hueberry needs a graphical display, and none was found.\n");
}

} // namespace
