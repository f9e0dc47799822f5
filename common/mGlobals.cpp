/*
 * Loads the four sound effects from the bundle's Resources folder into the shared sound globals,
 * sets the tone player's instrument, and at the end empties the font and drops the sounds. Each
 * loader walks bundle, Contents, Resources and then the file, and stops the program at the first
 * step that is missing.
 */
#include "common/mGlobals.h"

namespace mGlobals {

using namespace classlib;

void mRandomInstrument() { iInstrument = 9; }

namespace {

// One loader for the four effects: file F into global G, failing steps coded with letter X.
void LoadSound(const std::string& file, Ref<Sound>& sound, char letter)
{
    // The sound is cleared before the walk starts, so it stays nil unless OpenAsSound is reached.
    sound = nullptr;
    auto fail = [letter](const std::string& step) {
        // The letter goes after the first three characters of the step code: "103.1" with 'E'
        // reads "103E.1", and "100" with 'C' reads "100C".
        MsgBox("Program resources damaged. [" + step.substr(0, 3) + letter + step.substr(3) + "]");
        Quit(0);
    };
    Ref<FolderItem> bundle = GetFolderItem("Hueberry.app", 0);
    if (!bundle)
        fail("100");
    Ref<FolderItem> contents = bundle->Child("Contents");
    if (!contents)
        fail("101");
    Ref<FolderItem> resources = contents->Child("Resources");
    if (!resources)
        fail("102");
    Ref<FolderItem> item = resources->Child(file);
    if (!item)
        fail("103.1");
    if (!item->Exists())
        fail("103.2");
    sound = OpenAsSound(item);
}

} // namespace

void mLoadStartProgSound() { LoadSound("dSound.wav", sndStartProg, 'C'); }
void mLoadPageForwardSound() { LoadSound("cSound.wav", sndPageForward, 'E'); }
void mLoadRandomSound() { LoadSound("eSound.wav", sndRandom, 'E'); }
void mLoadPageBackSound() { LoadSound("bSound.wav", sndPageBack, 'D'); }

void Release()
{
    sTheFont.clear();
    sndPageForward = nullptr;
    sndPageBack = nullptr;
    sndStartProg = nullptr;
    sndRandom = nullptr;
}

} // namespace mGlobals
