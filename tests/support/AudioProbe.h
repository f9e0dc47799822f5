#pragma once
// Measurements on rendered audio (interleaved stereo float) and sound files made for the tests.

#include <string>
#include <vector>

#include "support/TempFolders.h"

namespace audiotest {

// The left channel of interleaved stereo.
std::vector<float> Left(const std::vector<float>& stereo);
float Peak(const std::vector<float>& samples);
float PeakBetween(const std::vector<float>& mono, std::size_t from, std::size_t to);
// First and last frame whose magnitude exceeds `threshold`; -1 when there is none.
long FirstAudible(const std::vector<float>& mono, float threshold = 1e-3f);
long LastAudible(const std::vector<float>& mono, float threshold = 1e-3f);
// Fundamental frequency of a steady stretch: its lowest strong spectral peak, to 0.01 Hz.
double PitchHz(const std::vector<float>& mono, int sampleRate, double minHz, double maxHz);
double Cents(double hz, double referenceHz);
// How strongly one frequency sounds in `frames` frames from `from` (Hann window; a sine of
// amplitude A that fills the stretch gives about A / 4).
double ToneLevel(const std::vector<float>& mono, std::size_t from, std::size_t frames, int sampleRate, double hz);
// Whether a MIDI note starts at a moment (milliseconds into `mono`): its pitch is clearly louder in
// the 80 ms just after than in the 80 ms before, whatever other notes ring on.
bool NoteStartsAt(const std::vector<float>& mono, int sampleRate, double ms, int note);
// The first moment, in 5 ms steps from `fromMs` up to `toMs`, where the note starts; -1 when none.
double NoteOnsetMs(const std::vector<float>& mono, int sampleRate, int note, double fromMs, double toMs);

// A sine tone file written with libsndfile (16-bit WAV unless told otherwise).
void WriteTone(const std::string& path, int sampleRate, int channels, double seconds, double hz, double amplitude);

// A folder of its own, removed with the object.
class TempDir : public TempFolder {
public:
    TempDir() : TempFolder("audio") {}
};

} // namespace audiotest
