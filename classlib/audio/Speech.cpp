#include "classlib/audio/Speech.h"

#include "classlib/audio/AudioEngine.h"

namespace classlib {

// Forwards to the shared engine's speech source, which queues the text.
void Speak(const std::string& text, bool interrupt) { audio::AudioEngine::Instance().Speech().Speak(text, interrupt); }

} // namespace classlib
