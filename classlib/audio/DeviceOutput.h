#pragma once
// Chooses the real output: the sound device through SDL, or, when none can be opened, the silent
// clock. The failure is reported once per process in one line on stderr.

#include <memory>

#include "classlib/audio/AudioOutput.h"
#include "classlib/audio/Mixer.h"

namespace classlib::audio {

// `driver` names an SDL audio driver; nothing lets SDL choose (what the program does).
std::unique_ptr<AudioOutput> OpenDeviceOutput(Mixer& mixer, const char* driver);
std::unique_ptr<AudioOutput> OpenDefaultOutput(Mixer& mixer);

} // namespace classlib::audio
