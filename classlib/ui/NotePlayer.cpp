#include "classlib/ui/NotePlayer.h"

#include <algorithm>

#include "classlib/audio/AudioEngine.h"

namespace classlib {

NotePlayer::NotePlayer() : channel_(audio::AudioEngine::Instance().Notes().AllocateChannel()) {}

NotePlayer::~NotePlayer() { audio::AudioEngine::Instance().Notes().ReleaseChannel(channel_); }

void NotePlayer::SetInstrument(int instrument)
{
    instrument_ = std::clamp(instrument, 1, 128);
    // An instrument is chosen for notes to come: the synthesizer gets ready meanwhile, off this thread.
    audio::AudioEngine::Instance().Notes().Prepare(channel_, instrument_ - 1);
}

void NotePlayer::PlayNote(int note, int velocity)
{
    auto& engine = audio::AudioEngine::Instance();
    engine.Notes().PlayNote(channel_, instrument_ - 1, note, velocity);
    if (velocity > 0)
        engine.Wake();
}

void NotePlayer::ApplyProperty(const DesignerProperty& p)
{
    if (p.name == "Instrument")
        instrument_ = std::clamp(p.AsInt(), 1, 128); // the designed one: nothing is played yet
    else
        Control::ApplyProperty(p);
}

} // namespace classlib
