#pragma once
// Reads a sound file in any format libsndfile knows and converts it to the mixer's format:
// interleaved stereo float at the mixer rate (mono is doubled, further channels are dropped).

#include <memory>
#include <string>
#include <vector>

namespace classlib::audio {

using StereoSamples = std::vector<float>;

// Nothing when the file is missing, cannot be decoded as sound or holds no samples.
std::shared_ptr<const StereoSamples> DecodeSoundFile(const std::string& path, int mixRate);

} // namespace classlib::audio
