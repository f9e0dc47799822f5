#pragma once
// Where the mix goes. An output pulls frames from the mixer on its own schedule and may rest while
// the mixer is idle; Wake tells it that a source has something to play again.

namespace classlib::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Wake() = 0;
};

} // namespace classlib::audio
