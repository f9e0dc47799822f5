#pragma once
// Placeholder until the audio engine lands: decodes to tell sound files from other files.

#include <string>

#include "classlib/core/Ref.h"

namespace classlib {

class Sound {
public:
    static Ref<Sound> Open(const std::string& path);
    void Play() {}
    bool IsPlaying() const { return false; }
    int Volume() const { return volume_; }
    void SetVolume(int v) { volume_ = v; }

private:
    int volume_ = 100;
};

} // namespace classlib
