#include "classlib/audio/SoundDecoder.h"

#include <samplerate.h>
#include <sndfile.h>

#include <cmath>

namespace classlib::audio {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Reads every frame, keeping the first two channels (a mono file fills both).
bool ReadStereo(SNDFILE* file, const SF_INFO& info, StereoSamples& out)
{
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
        if (got <= 0)
            break;
        for (sf_count_t i = 0; i < got; ++i) {
            const float* frame = &chunk[static_cast<std::size_t>(i * info.channels)];
            out.push_back(frame[0]);
            out.push_back(info.channels > 1 ? frame[1] : frame[0]);
        }
    }
    return sf_error(file) == SF_ERR_NO_ERROR;
}

StereoSamples Resample(const StereoSamples& in, int fromRate, int toRate)
{
    const double ratio = static_cast<double>(toRate) / fromRate;
    const long inFrames = static_cast<long>(in.size() / 2);
    StereoSamples out(static_cast<std::size_t>(std::ceil(inFrames * ratio) + 16) * 2);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = inFrames;
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size() / 2);
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 2) != 0)
        return {};
    out.resize(static_cast<std::size_t>(data.output_frames_gen) * 2);
    return out;
}

} // namespace

std::shared_ptr<const StereoSamples> DecodeSoundFile(const std::string& path, int mixRate)
{
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels < 1 || info.samplerate < 1)
        return nullptr;
    StereoSamples samples;
    if (info.frames > 0 && info.frames < (1LL << 31))
        samples.reserve(static_cast<std::size_t>(info.frames) * 2);
    // A file cut inside its samples keeps what it holds; one with no samples at all is no sound.
    if (!ReadStereo(file.get(), info, samples) || samples.empty())
        return nullptr;
    if (info.samplerate != mixRate) {
        samples = Resample(samples, info.samplerate, mixRate);
        if (samples.empty())
            return nullptr;
    }
    return std::make_shared<const StereoSamples>(std::move(samples));
}

} // namespace classlib::audio
