#pragma once
// A sound effect: decoded once, played into the program's mix as often as asked.

#include <memory>
#include <string>

#include "classlib/audio/SoundDecoder.h"
#include "classlib/core/Ref.h"

namespace classlib {

class FolderItem;

namespace audio {
struct EffectVoice;
}

class Sound {
public:
    // Decodes the file (any format libsndfile reads) at the mixer rate; nil when it is missing or
    // cannot be decoded as sound.
    static Ref<Sound> Open(const std::string& path);

    // A sound from samples already in the mixer's format (interleaved stereo at the mixer rate).
    explicit Sound(std::shared_ptr<const audio::StereoSamples> samples);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the sound, or starts it over when it is playing; returns at once.
    void Play();
    // True from Play until its last sample has been mixed.
    bool IsPlaying() const;

    // 0 to 100; the amplitude is scaled in proportion (50 is half of 100). Starts at 100.
    int Volume() const { return volume_; }
    void SetVolume(int volume);

    // Length in frames at the mixer rate.
    long long Frames() const;

private:
    std::shared_ptr<audio::EffectVoice> voice_;
    int volume_ = 100;
};

// The sound of a file on disk (FolderItem.OpenAsSound); nil when it cannot be opened as sound, and
// for an item of a virtual volume.
Ref<Sound> OpenAsSound(const Ref<FolderItem>& item);

} // namespace classlib
