#include "classlib/audio/SoundDecoder.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "classlib/files/DiskFile.h"

namespace classlib::audio {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// libsndfile reading from bytes in memory.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t pos = 0;

    static sf_count_t Length(void* self) { return sf_count_t(static_cast<MemoryFile*>(self)->bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        auto& f = *static_cast<MemoryFile*>(self);
        const sf_count_t base = whence == SEEK_CUR ? f.pos : whence == SEEK_END ? sf_count_t(f.bytes.size()) : 0;
        // As with a file, a position beyond the end is allowed; reads there give nothing.
        if ((offset > 0 && base > SF_COUNT_MAX - offset) || base + offset < 0)
            return -1;
        f.pos = base + offset;
        return f.pos;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self)
    {
        auto& f = *static_cast<MemoryFile*>(self);
        if (count <= 0 || f.pos >= sf_count_t(f.bytes.size()))
            return 0;
        const sf_count_t n = std::min(count, sf_count_t(f.bytes.size()) - f.pos);
        std::copy_n(f.bytes.data() + f.pos, n, static_cast<char*>(out));
        f.pos += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->pos; }
};

// A sample of a float file as a sample can be: within full scale, and silence for what is no number
// (which would otherwise spread through resampling and the mix).
float Sane(float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; }

// Reads every frame, keeping the first two channels (a mono file fills both), up to maxFrames:
// a file that holds more is refused.
bool ReadStereo(SNDFILE* file, const SF_INFO& info, sf_count_t maxFrames, StereoSamples& out)
{
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    sf_count_t frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
        if (got <= 0)
            break;
        frames += got;
        if (frames > maxFrames)
            return false;
        for (sf_count_t i = 0; i < got; ++i) {
            const float* frame = &chunk[static_cast<std::size_t>(i * info.channels)];
            out.push_back(Sane(frame[0]));
            out.push_back(Sane(info.channels > 1 ? frame[1] : frame[0]));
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

std::shared_ptr<const StereoSamples> DecodeSound(std::string_view bytes, int mixRate)
{
    if (bytes.size() > kLargestSoundFile || mixRate < kLowestSoundRate || mixRate > kHighestSoundRate)
        return nullptr;
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write, &MemoryFile::Tell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // The rate, the channels and the stated length decide what is allocated from here on.
    if (!file || info.channels < 1 || info.channels > kMostSoundChannels || info.samplerate < kLowestSoundRate ||
        info.samplerate > kHighestSoundRate)
        return nullptr;
    const sf_count_t maxFrames = sf_count_t(info.samplerate) * kLongestSoundSeconds;
    if (info.frames > maxFrames && info.frames != SF_COUNT_MAX) // SF_COUNT_MAX: a length not stated
        return nullptr;
    StereoSamples samples;
    if (info.frames > 0 && info.frames <= maxFrames)
        samples.reserve(static_cast<std::size_t>(info.frames) * 2);
    // A file cut inside its samples keeps what it holds; one with no samples at all is no sound.
    if (!ReadStereo(file.get(), info, maxFrames, samples) || samples.empty())
        return nullptr;
    if (info.samplerate != mixRate) {
        samples = Resample(samples, info.samplerate, mixRate);
        if (samples.empty())
            return nullptr;
    }
    return std::make_shared<const StereoSamples>(std::move(samples));
}

std::shared_ptr<const StereoSamples> DecodeSoundFile(const std::string& path, int mixRate)
{
    const auto bytes = ReadRegularFile(path, kLargestSoundFile);
    if (!bytes)
        return nullptr;
    return DecodeSound(*bytes, mixRate);
}

} // namespace classlib::audio
