/*
 * Builds the one engine on first use, with every source registered with the mixer, and opens an
 * output only when a source first wakes it. Shutdown runs at process exit: it stops the note and
 * speech sources, then drops the output and marks the engine so that no later Wake opens one
 * again.
 */
#include "classlib/audio/AudioEngine.h"

#include <cstdlib>

#include "classlib/audio/AudioFormat.h"
#include "classlib/audio/DeviceOutput.h"

namespace classlib::audio {

AudioEngine& AudioEngine::Instance()
{
    // Never destroyed: sounds held in globals may outlive any static. The output and the speech
    // thread are stopped at exit instead.
    static AudioEngine* engine = [] {
        auto* e = new AudioEngine();
        std::atexit([] { Instance().Shutdown(); });
        return e;
    }();
    return *engine;
}

AudioEngine::AudioEngine()
    : mixer_(kMixRate), notes_(kMixRate, [this] { Wake(); }), speech_(kMixRate, [this] { Wake(); })
{
    mixer_.AddSource(&effects_);
    mixer_.AddSource(&notes_);
    mixer_.AddSource(&speech_);
}

void AudioEngine::Wake()
{
    std::lock_guard lock(outputMutex_);
    // After shutdown, a late wake from a source must not open a fresh output.
    if (shutDown_)
        return;
    if (!output_)
        output_ = OpenDefaultOutput(mixer_);
    output_->Wake();
}

void AudioEngine::InstallOutput(std::unique_ptr<AudioOutput> output)
{
    std::lock_guard lock(outputMutex_);
    // The old output is destroyed before the new one is moved in.
    output_.reset();
    output_ = std::move(output);
}

void AudioEngine::StopAll()
{
    speech_.StopAll();
    effects_.StopAll();
    notes_.StopAll();
}

void AudioEngine::Shutdown()
{
    speech_.Shutdown();
    notes_.Shutdown();
    std::lock_guard lock(outputMutex_);
    output_.reset();
    shutDown_ = true;
}

} // namespace classlib::audio
