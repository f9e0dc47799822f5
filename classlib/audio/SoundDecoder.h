#pragma once
// Reads a sound file in any format libsndfile knows and converts it to the mixer's format:
// interleaved stereo float at the mixer rate (mono is doubled, further channels are dropped).
// Only what a sound effect can be is decoded; anything else is refused before its samples are
// read, so that a damaged header cannot make the decoder allocate what it claims.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classlib::audio {

using StereoSamples = std::vector<float>;

// What a sound effect can be. The effects of the bundle last a second or two.
inline constexpr std::uint64_t kLargestSoundFile = std::uint64_t(16) << 20;
inline constexpr int kLowestSoundRate = 8000;
inline constexpr int kHighestSoundRate = 192000;
inline constexpr int kMostSoundChannels = 8;
inline constexpr int kLongestSoundSeconds = 30;

// Nothing when the bytes cannot be decoded as sound, hold no samples, or lie outside the bounds
// above. Samples beyond full scale are clipped to it, and samples that are not numbers are silence.
std::shared_ptr<const StereoSamples> DecodeSound(std::string_view bytes, int mixRate);

// The same for a file; nothing too when it is missing, not a regular file, or larger than
// kLargestSoundFile.
std::shared_ptr<const StereoSamples> DecodeSoundFile(const std::string& path, int mixRate);

} // namespace classlib::audio
