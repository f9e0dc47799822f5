/*
 * Loads bundled pictures and texts lazily, with one cached slot per file. Each accessor indexes a
 * function-local static array and calls Get on its slot, which reads the file on first use and
 * returns the cache afterwards. A picture whose load gave null is tried again on the next call,
 * while a text is read only once, so a failed read stays an empty string. ReleaseResourceTexts
 * empties the text caches but leaves loaded set, so later calls return empty text, and
 * ResetResourceItemsForTesting rebuilds every slot so that the next call reads its file again.
 */
#include "common/ResourceItems.h"

#include <array>

#include "classlib/classlib.h"

using namespace classlib;

namespace {

struct PictureItem {
    explicit PictureItem(const char* f) : file(f) {}
    const char* file;
    bool used = false;
    Ref<Picture> pic;

    Ref<Picture> Get()
    {
        // The first call drops any picture already held, so the picture is always read from the
        // bundle at least once.
        if (!used) {
            used = true;
            pic = nullptr;
        }
        // While pic is null, every call tries the bundle again.
        if (!pic) {
            if (Ref<FolderItem> resources = GetApplicationBundleResources())
                pic = OpenAsPicture(resources->Child(file));
        }
        return pic;
    }
};

struct TextItem {
    explicit TextItem(const char* f) : file(f) {}
    const char* file;
    bool loaded = false;
    std::string permaText;

    std::string Get()
    {
        if (!loaded) {
            loaded = true;
            // Texts are found two folders up from the executable, under Resources, by a different
            // route from the pictures.
            Ref<FolderItem> resources = TheApplication()->ExecutableFile()->Parent()->Parent()->Child("Resources");
            if (resources) {
                Ref<FolderItem> item = resources->Child(file);
                Ref<TextInputStream> stream = item ? item->OpenAsTextFile() : Ref<TextInputStream>();
                if (stream) {
                    permaText = stream->ReadAll();
                    stream->Close();
                }
            }
        }
        return permaText;
    }
};

std::array<PictureItem, 3>& Pictures()
{
    // Slots 0, 1 and 2 serve Logo, bear and Dozed in that order.
    static std::array<PictureItem, 3> items{PictureItem("Logo.bmp"), PictureItem("bear.pict"), PictureItem("Dozed.bmp")};
    return items;
}

std::array<TextItem, 8>& Texts()
{
    // The file numbers skip 5, so ReadMeFirstMac6 reads slot 5 and ReadMeFirstMac8 reads slot 7.
    static std::array<TextItem, 8> items{TextItem("ReadMeFirstMac0.txt"), TextItem("ReadMeFirstMac1.txt"),
        TextItem("ReadMeFirstMac2.txt"), TextItem("ReadMeFirstMac3.txt"), TextItem("ReadMeFirstMac4.txt"),
        TextItem("ReadMeFirstMac6.txt"), TextItem("ReadMeFirstMac7.txt"), TextItem("ReadMeFirstMac8.txt")};
    return items;
}

} // namespace

Ref<Picture> Logo() { return Pictures()[0].Get(); }
Ref<Picture> bear() { return Pictures()[1].Get(); }
Ref<Picture> Dozed() { return Pictures()[2].Get(); }

std::string ReadMeFirstMac0() { return Texts()[0].Get(); }
std::string ReadMeFirstMac1() { return Texts()[1].Get(); }
std::string ReadMeFirstMac2() { return Texts()[2].Get(); }
std::string ReadMeFirstMac3() { return Texts()[3].Get(); }
std::string ReadMeFirstMac4() { return Texts()[4].Get(); }
std::string ReadMeFirstMac6() { return Texts()[5].Get(); }
std::string ReadMeFirstMac7() { return Texts()[6].Get(); }
std::string ReadMeFirstMac8() { return Texts()[7].Get(); }

void ReleaseResourceTexts()
{
    // Only the cached strings are cleared; the loaded flags stay set.
    for (auto it = Texts().rbegin(); it != Texts().rend(); ++it)
        it->permaText.clear();
}

void ResetResourceItemsForTesting()
{
    // Assigning a fresh item clears both the flag and the cache while keeping the same file name.
    for (auto& p : Pictures())
        p = PictureItem(p.file);
    for (auto& t : Texts())
        t = TextItem(t.file);
}
