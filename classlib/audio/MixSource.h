#pragma once
// One input of the mixer. MixInto runs on the output's thread (the device callback, the no-device
// clock or the test's render call) while the program starts and stops sounds from its own thread,
// so each source guards its own state.

namespace classlib::audio {

class MixSource {
public:
    virtual ~MixSource() = default;
    // Adds `frames` interleaved stereo frames to `out` (never overwrites).
    virtual void MixInto(float* out, int frames) = 0;
    // True while the source has something to play; the output may sleep when no source is active.
    virtual bool IsActive() const = 0;
};

} // namespace classlib::audio
