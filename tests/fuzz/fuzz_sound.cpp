// Sound decoding, on any bytes: samples at the mixer rate, within a sound effect's length, every one
// a number, or nothing.

#include <cmath>
#include <string_view>

#include "FuzzSupport.h"
#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/SoundDecoder.h"

using namespace classlib::audio;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto samples = DecodeSound(std::string_view(reinterpret_cast<const char*>(data), size), kMixRate);
    if (!samples)
        return 0;
    fuzz::Check(!samples->empty() && samples->size() % 2 == 0, "a sound is whole stereo frames");
    // An effect lasts at most 30 seconds; resampling may add a few frames at the end.
    fuzz::Check(samples->size() / 2 <= std::size_t(30) * kMixRate + 64, "a sound is no longer than an effect can be");
    for (float s : *samples)
        fuzz::Check(std::isfinite(s), "every sample is a number");
    return 0;
}
