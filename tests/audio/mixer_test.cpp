// The mixer alone, with sources made here: it sums them and never goes past full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/AudioProbe.h"
#include "classlib/audio/Mixer.h"

namespace {

using classlib::audio::Mixer;
using classlib::audio::MixSource;

// SineSource computes its phase from kRate, so the mixer must run at the same rate.
constexpr int kRate = 48000;
// The loudest a mix may be: just under full scale.
constexpr float kCeiling = 0.98f;

class SineSource : public MixSource {
public:
    SineSource(double hz, float amplitude) : hz_(hz), amplitude_(amplitude) {}
    // Adds into interleaved stereo rather than overwriting, which is how several sources share one
    // buffer; n_ carries the phase across calls.
    void MixInto(float* out, int frames) override
    {
        for (int i = 0; i < frames; ++i, ++n_) {
            const float s = amplitude_ * static_cast<float>(std::sin(2 * M_PI * hz_ * n_ / kRate));
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
    }
    bool IsActive() const override { return active; }
    // Public, so a test can end the source mid-run by clearing it.
    bool active = true;

private:
    double hz_;
    float amplitude_;
    long n_ = 0;
};

std::vector<float> RenderFrames(Mixer& mixer, int frames)
{
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // 480-frame blocks (10 ms at 48000 Hz), the last one shorter; 24000 frames take 50 calls.
    for (int done = 0; done < frames; done += 480)
        mixer.Render(out.data() + 2 * done, std::min(480, frames - done));
    return out;
}

TEST(Mixer, QuietSourcesAreSummedUntouched)
{
    SineSource a(440, 0.2f), b(660, 0.2f);
    Mixer mixer(kRate);
    mixer.AddSource(&a);
    mixer.AddSource(&b);
    const auto out = RenderFrames(mixer, kRate / 2);
    // Fresh references start at phase 0 like the mixed sources; their 0.4 combined peak is under
    // kCeiling, so the mixer must leave every sample unchanged.
    SineSource refA(440, 0.2f), refB(660, 0.2f);
    std::vector<float> expected(out.size(), 0.0f);
    refA.MixInto(expected.data(), kRate / 2);
    refB.MixInto(expected.data(), kRate / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
}

TEST(Mixer, ManyLoudSourcesNeverExceedFullScale)
{
    std::vector<SineSource> sources;
    // Twelve sines from 220 Hz up to about 1115 Hz, each 0.9, can sum to 10.8, far above kCeiling.
    for (int i = 0; i < 12; ++i)
        sources.emplace_back(220.0 * (1 + 0.37 * i), 0.9f);
    Mixer mixer(kRate);
    for (auto& s : sources)
        mixer.AddSource(&s);
    const auto out = RenderFrames(mixer, kRate);
    EXPECT_LE(audiotest::Peak(out), kCeiling + 1e-6f);
    // Turned down, not silenced: the mix stays loud.
    EXPECT_GT(audiotest::Peak(out), 0.5f);
}

TEST(Mixer, GainRecoversAfterALoudMoment)
{
    // 3.0 alone exceeds the ceiling, forcing the gain down during the first quarter second.
    SineSource loud(300, 3.0f), quiet(500, 0.3f);
    Mixer mixer(kRate);
    mixer.AddSource(&loud);
    mixer.AddSource(&quiet);
    RenderFrames(mixer, kRate / 4);
    loud.active = false;
    // The half second to one second after the loud source stops must show the quiet one at its own
    // 0.3.
    const auto after = audiotest::Left(RenderFrames(mixer, kRate));
    // A second after the loud source stops the quiet one plays at its own level again.
    EXPECT_NEAR(audiotest::PeakBetween(after, kRate / 2, kRate), 0.3f, 0.01f);
}

TEST(Mixer, IsIdleOnlyWhenNoSourceIsActive)
{
    SineSource a(440, 0.5f), b(550, 0.5f);
    Mixer mixer(kRate);
    mixer.AddSource(&a);
    mixer.AddSource(&b);
    EXPECT_FALSE(mixer.IsIdle());
    a.active = false;
    EXPECT_FALSE(mixer.IsIdle());
    b.active = false;
    // Idle only once both are inactive, and then rendering yields exact zeros.
    EXPECT_TRUE(mixer.IsIdle());
    EXPECT_EQ(audiotest::Peak(RenderFrames(mixer, 960)), 0.0f);
}

} // namespace
