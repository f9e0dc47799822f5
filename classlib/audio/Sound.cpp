/*
 * Wraps decoded stereo samples in one effect voice, shared between the Sound and the engine's
 * effects source; Play hands the voice to that source, and the destructor stops it there.
 */
#include "classlib/audio/Sound.h"

#include <algorithm>

#include "classlib/audio/AudioEngine.h"
#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/EffectsSource.h"
#include "classlib/files/FolderItem.h"

namespace classlib {

Ref<Sound> Sound::Open(const std::string& path)
{
    auto samples = audio::DecodeSoundFile(path, audio::kMixRate);
    if (!samples)
        return nullptr;
    return New<Sound>(std::move(samples));
}

Sound::Sound(std::shared_ptr<const audio::StereoSamples> samples)
    : voice_(std::make_shared<audio::EffectVoice>(std::move(samples)))
{
}

// The voice is named to Stop only by its address.
Sound::~Sound() { audio::AudioEngine::Instance().Effects().Stop(voice_.get()); }

void Sound::Play()
{
    auto& engine = audio::AudioEngine::Instance();
    engine.Effects().Start(voice_);
    engine.Wake();
}

bool Sound::IsPlaying() const { return voice_->playing; }

void Sound::SetVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    // Out-of-range volumes are clamped first: 150 becomes 100 (gain 1.0), and 25 gives gain 0.25.
    voice_->gain = static_cast<float>(volume_) / 100.0f;
}

// The samples interleave two channels, so 96000 floats are 48000 frames.
long long Sound::Frames() const { return static_cast<long long>(voice_->samples->size() / 2); }

Ref<Sound> OpenAsSound(const Ref<FolderItem>& item)
{
    const auto path = item->DiskPath();
    // Items with no disk path, as on a virtual volume, give nil before existence is checked.
    if (!path || !item->Exists())
        return nullptr;
    return Sound::Open(path->string());
}

} // namespace classlib
