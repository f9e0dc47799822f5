#pragma once
// The program's shared state for the current run: settings, hint-window flags, the tone player's
// note and instrument, and the sound effects; with the routines that load and play them.

#include <cstdint>
#include <string>

#include "classlib/classlib.h"

namespace mGlobals {

using classlib::Ref;
using classlib::Sound;

inline std::string sTheFont;
inline std::int32_t iTheFontSize = 0;
inline bool bSoundOn = false;
inline bool bPrintOK = false;
inline bool bPlay = false;
inline std::int32_t iTone = 0;
inline std::int32_t iInstrument = 0;
inline bool bCurrColorWinOpen = false;
inline bool bDarkerWinOpen = false;
inline bool bLighterCWinOpen = false;
inline bool bPrintWinOpen = false;
inline Ref<Sound> sndStartProg;
inline Ref<Sound> sndPageForward;
inline Ref<Sound> sndRandom;
inline Ref<Sound> sndPageBack;

// Sets iInstrument to 9.
void mRandomInstrument();

// Each sets its sound, or shows "Program resources damaged. [<step><letter>]" and quits with 0.
void mLoadStartProgSound();
void mLoadPageForwardSound();
void mLoadRandomSound();
void mLoadPageBackSound();

// Tone routines: mRandomTone steps iTone through 50..90 and plays it; mPlayTone hands the note
// to the colouring window's tone timer.
void mRandomTone();
void mPlayTone();

// What mPlayTone drives: the colouring window's note player and tone timer.
struct ToneOutput {
    Ref<classlib::NotePlayer> notePlayer;
    Ref<classlib::Timer> timer;
};
// Gives them, through the colouring window's accessor (which makes the window when there is none).
// The colouring window lies above this module: start-up sets the hook; until then it is empty, and
// mPlayTone with sound on raises NilObjectException.
inline ToneOutput (*toneOutput)() = nullptr;

// At the program's end: the font and the sounds, in that order, back to empty and nil.
void Release();

} // namespace mGlobals
