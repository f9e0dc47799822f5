// Speech, heard through the offline output.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/AudioProbe.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/audio/Speech.h"

namespace {

using classlib::Speak;
using classlib::audio::OfflineAudio;
using namespace audiotest;

const std::string kHint = "This circle displays the currently selected color.";
const std::string kShort = "Page seven.";
constexpr float kAudible = 0.01f;

int Rate() { return OfflineAudio::SampleRate(); }

// The left channel of `text` spoken alone, from the call of Speak on.
std::vector<float> SpokenAlone(const std::string& text)
{
    OfflineAudio audio;
    Speak(text, false);
    return Left(audio.RenderSeconds(8));
}

std::vector<float> Slice(const std::vector<float>& v, long from, long to)
{
    return std::vector<float>(v.begin() + from, v.begin() + std::min<long>(to, static_cast<long>(v.size())));
}

TEST(Speech, SpeaksAHintAudiblyAtAPlausibleLength)
{
    OfflineAudio audio;
    Speak(kHint, true);
    const auto left = Left(audio.RenderSeconds(8));
    EXPECT_GT(Peak(left), 0.1f);
    const long first = FirstAudible(left, kAudible);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, Rate() / 2);
    // Eight words: between 1.5 and 6 seconds at any sensible speed.
    const double seconds = static_cast<double>(LastAudible(left, kAudible) - first) / Rate();
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 6.0);
    // Speech, not a tone: the level changes from syllable to syllable and pauses between words.
    long quietStretches = 0;
    for (long at = first; at + 480 < LastAudible(left, kAudible); at += 480)
        quietStretches += PeakBetween(left, at, at + 480) < kAudible;
    EXPECT_GT(quietStretches, 3);
    EXPECT_EQ(audio.SpokenTexts(), std::vector<std::string>{kHint});
}

// eSpeak's noise sources make no two renderings sample-identical, so the utterances are compared
// by where they are heard, to within 50 ms.
TEST(Speech, InterruptCutsTheUtteranceThatIsPlaying)
{
    const auto hint = SpokenAlone(kHint), shortText = SpokenAlone(kShort);
    const long half = Rate() / 2, tolerance = Rate() / 20;
    ASSERT_GT(LastAudible(hint, kAudible), 3 * half);

    OfflineAudio audio;
    Speak(kHint, false);
    audio.Render(half);
    Speak(kShort, true);
    audio.RenderSeconds(8);
    const auto heard = Left(audio.Captured());
    EXPECT_GT(PeakBetween(heard, 0, half), 0.1f);
    // From the interruption on, only the short text: it starts and ends where it would alone.
    const auto rest = Slice(heard, half, static_cast<long>(heard.size()));
    EXPECT_NEAR(FirstAudible(rest, kAudible), FirstAudible(shortText, kAudible), tolerance);
    EXPECT_NEAR(LastAudible(rest, kAudible), LastAudible(shortText, kAudible), tolerance);
    EXPECT_EQ(audio.SpokenTexts(), (std::vector<std::string>{kHint, kShort}));
}

TEST(Speech, WithoutInterruptTheTextFollows)
{
    const auto hint = SpokenAlone(kHint), shortText = SpokenAlone(kShort);
    const long hintEnd = LastAudible(hint, kAudible);
    const long shortLength = LastAudible(shortText, kAudible) - FirstAudible(shortText, kAudible);

    OfflineAudio audio;
    Speak(kHint, false);
    audio.Render(Rate() / 2);
    Speak(kShort, false);
    audio.RenderSeconds(10);
    const auto heard = Left(audio.Captured());
    // The whole hint, then the short text after no more than a pause.
    const long after = LastAudible(heard, kAudible) - hintEnd;
    EXPECT_GE(after, shortLength);
    EXPECT_LT(after, shortLength + Rate());
}

TEST(Speech, EmptyTextIsSilentAndStillCuts)
{
    OfflineAudio audio;
    Speak(kHint, false);
    audio.RenderSeconds(0.5);
    Speak("", true);
    EXPECT_LT(Peak(audio.RenderSeconds(3)), kAudible);
    EXPECT_EQ(audio.SpokenTexts(), (std::vector<std::string>{kHint, ""}));
}

// The address space the process has now, in bytes.
rlim_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * rlim_t(sysconf(_SC_PAGESIZE));
}

// When no thread can be started for speech (memory short), the text is not spoken and nothing
// else happens; once threads can be started again, speech works.
TEST(Speech, NoThreadForSpeechMeansSilence)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
#endif
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, where speech has not started yet
    EXPECT_EXIT(
        {
            OfflineAudio audio;
            audio.RenderSeconds(0.1);
            rlimit saved{};
            getrlimit(RLIMIT_AS, &saved);
            rlimit tight = saved;
            tight.rlim_cur = AddressSpaceInUse() + (1 << 20); // no room for a thread's stack
            setrlimit(RLIMIT_AS, &tight);
            Speak(kHint, true);
            setrlimit(RLIMIT_AS, &saved);
            const float unspoken = Peak(audio.RenderSeconds(3));
            Speak(kShort, true);
            const float spoken = Peak(audio.RenderSeconds(3));
            std::fprintf(stderr, "peaks %.3f %.3f\n", unspoken, spoken);
            std::_Exit(unspoken < kAudible && spoken > 0.1f ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "peaks");
}

} // namespace
