#pragma once
// The real output. A thread of its own opens the sound device through SDL when there is something
// to play and closes it after a few seconds of silence, so an idle program keeps no audio thread
// awake and the caller never waits for a device to open. When no device can be opened it runs the
// silent clock instead; the failure is reported once per process in one line on stderr.

#include <memory>

#include "classlib/audio/AudioOutput.h"
#include "classlib/audio/Mixer.h"

namespace classlib::audio {

// `driver` names an SDL audio driver; nothing lets SDL choose (what the program does).
std::unique_ptr<AudioOutput> OpenDeviceOutput(Mixer& mixer, const char* driver);
// As the program's own: a machine found without a device is not asked again.
std::unique_ptr<AudioOutput> OpenDefaultOutput(Mixer& mixer);

} // namespace classlib::audio
