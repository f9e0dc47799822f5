// Reading a page's two pictures from the page volume.

#include "colouring/wColoringPages.h"

using namespace classlib;

namespace hueberry {

void wColoringPages::mMacLoadPicture()
{
    q = nullptr;
    q2 = nullptr;
    sFileName = "p" + Str(iPageNumber) + ".bmp";
    sFileName2 = "p" + Str(iPageNumber) + "n.bmp";
    q = mMacGetUnnumbered(sFileName);
    q2 = mMacGetNumbered(sFileName2);

    // The overlay: black wherever the numbers picture is dark, see-through where it is white.
    Ref<Picture> p = Picture::NewPicture(800, 600, 32);
    if (!p) {
        MsgBox("New Picture Failed. [104]");
        Quit(0);
    }
    p->Graphics().FillRect(0, 0, p->Width(), p->Height());
    p->SetMask(q2);
    q2 = p;
}

namespace {

// One entry of the page volume, drawn into a new 800 x 600 picture.
Ref<Picture> ReadPageEntry(const std::string& name)
{
    Ref<Picture> r = Picture::NewPicture(800, 600, 32);
    Ref<FolderItem> f = GetFolderItem("Hueberry.app", 0)->Child("Contents")->Child("Resources")->Child("hbyResources");
    if (!f->Exists()) {
        MsgBox("HBYResources not found.  Please reinstall from original download.");
        Quit(0);
    }
    Ref<VirtualVolume> volume = f->OpenAsVirtualVolume();
    if (!volume) {
        MsgBox("Unable to open virtual volume HBY.");
        Quit(0);
    }
    // A missing, unreadable or undecodable entry would leave the page without a picture: say
    // so and stop, as for the volume itself.
    auto damaged = [&name] {
        MsgBox("Page picture " + name + " could not be read.  Please reinstall from original download.");
        Quit(0);
    };
    Ref<FolderItem> entry = volume->Root()->Child(name);
    Ref<BinaryStream> stream = entry ? entry->OpenAsBinaryFile(false) : Ref<BinaryStream>();
    if (!stream)
        damaged();
    const std::string data = stream->Read(stream->Length() & 0xFFFFFFFF);
    stream->Close();
    Ref<Picture> decoded = StringtoPictureMBS(data, "temp", "Image/bmp");
    if (!decoded)
        damaged();
    r->Graphics().DrawPicture(decoded, 0, 0);
    return r;
}

} // namespace

Ref<Picture> wColoringPages::mMacGetUnnumbered(const std::string& name) { return ReadPageEntry(name); }

Ref<Picture> wColoringPages::mMacGetNumbered(const std::string& name) { return ReadPageEntry(name); }

} // namespace hueberry
