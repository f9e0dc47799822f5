#include "classlib/audio/AudioLibraries.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "classlib/audio/loadable/Entries.h"

namespace classlib::audio {

namespace {

// The entry point of one of the class library's modules, found beside the program (its run path);
// the module stays loaded to the end, as its library keeps state. Loaded once per process.
void* ModuleEntry(const char* module, const char* entry, std::string& error)
{
    struct Loaded {
        void* entry = nullptr;
        std::string error;
    };
    struct Modules {
        std::mutex mutex;
        std::map<std::string, Loaded> loaded;
    };
    // Never destroyed: a sound thread may still be loading a module while the process exits.
    static Modules& modules = *new Modules;
    std::lock_guard lock(modules.mutex);
    auto [it, first] = modules.loaded.try_emplace(module);
    if (first) {
        if (void* handle = dlopen(module, RTLD_LAZY | RTLD_LOCAL)) {
            it->second.entry = dlsym(handle, entry);
            if (!it->second.entry)
                it->second.error = std::string(module) + " has no " + entry;
        } else {
            const char* why = dlerror();
            it->second.error = why ? why : module;
        }
    }
    if (!it->second.entry)
        error = it->second.error;
    return it->second.entry;
}

template <class Entry>
Entry* Find(const char* module, const char* entry, std::string& error)
{
    return reinterpret_cast<Entry*>(ModuleEntry(module, entry, error));
}

} // namespace

std::unique_ptr<NoteEngine> NewNoteEngine(int sampleRate, const std::string& soundfont)
{
    std::string error;
    auto* make = Find<NewNoteEngineEntry>(kNotesModule, kNewNoteEngine, error);
    return std::unique_ptr<NoteEngine>(make ? make(sampleRate, &soundfont) : nullptr);
}

std::unique_ptr<SpeechEngine> NewSpeechEngine(std::string& error)
{
    auto* make = Find<NewSpeechEngineEntry>(kSpeechModule, kNewSpeechEngine, error);
    return std::unique_ptr<SpeechEngine>(make ? make(&error) : nullptr);
}

std::unique_ptr<SoundDevice> OpenSoundDevice(int sampleRate, int bufferFrames, const char* driver,
    std::function<void(float*, int)> render, std::string& error)
{
    auto* open = Find<OpenSoundDeviceEntry>(kDeviceModule, kOpenSoundDevice, error);
    return std::unique_ptr<SoundDevice>(open ? open(sampleRate, bufferFrames, driver, &render, &error) : nullptr);
}

} // namespace classlib::audio
