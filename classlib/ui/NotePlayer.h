#pragma once
// A window's note player: plays General MIDI notes into the program's mix. It is a member of its
// window reachable by name, never drawn.

#include "classlib/ui/Control.h"

namespace classlib {

class NotePlayer : public Control {
public:
    NotePlayer();
    ~NotePlayer() override;

    const char* ClassName() const override { return "NotePlayer"; }

    // General MIDI program, counted from 1 (9 is Celesta, 12 Vibraphone); kept within 1 to 128.
    int Instrument() const { return instrument_; }
    void SetInstrument(int instrument);

    // Starts `note` (0 to 127) at `velocity` (1 to 127) on the instrument; velocity 0 ends it.
    void PlayNote(int note, int velocity);

protected:
    void ApplyProperty(const DesignerProperty& p) override;

private:
    int instrument_ = 1;
    int channel_;
};

} // namespace classlib
