#pragma once
// The entry point of each of the class library's sound modules: its file name, the name of its one
// exported function, and that function's type. A pointer to an object the module makes is owned by
// the caller.

#include <functional>
#include <string>

#include "classlib/audio/AudioLibraries.h"

namespace classlib::audio {

inline constexpr const char* kNotesModule = "libclasslib-notes.so";
inline constexpr const char* kNewNoteEngine = "ClasslibNewNoteEngine";
using NewNoteEngineEntry = NoteEngine*(int sampleRate, const std::string* soundfont);

inline constexpr const char* kSpeechModule = "libclasslib-speech.so";
inline constexpr const char* kNewSpeechEngine = "ClasslibNewSpeechEngine";
using NewSpeechEngineEntry = SpeechEngine*(std::string* error);

inline constexpr const char* kDeviceModule = "libclasslib-device.so";
inline constexpr const char* kOpenSoundDevice = "ClasslibOpenSoundDevice";
using OpenSoundDeviceEntry = SoundDevice*(int sampleRate, int bufferFrames, const char* driver,
    std::function<void(float*, int)>* render, std::string* error);

} // namespace classlib::audio

#define CLASSLIB_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
