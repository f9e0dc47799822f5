// The page volume as the page loader uses it: the volume opened from its file, page 1's two entries
// read and decoded into 800 x 600 pictures, the numbers overlay made and drawn over the page, and a
// fill at a point the input chooses, twice. Input: 4 bytes of point (x, y, big-endian), then the volume.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "classlib/files/FolderItem.h"
#include "classlib/files/Streams.h"
#include "classlib/files/VirtualVolume.h"
#include "classlib/picture/Picture.h"

using namespace classlib;

namespace {

std::unique_ptr<fuzz::MemoryFile> volumeFile;

// One entry drawn into a new page-sized picture, as the loader reads it; nil where it stops.
Ref<Picture> ReadEntry(const Ref<FolderItem>& root, const std::string& name)
{
    Ref<Picture> r = Picture::NewPicture(800, 600, 32);
    Ref<FolderItem> entry = root->Child(name);
    if (!entry || !entry->Exists())
        return nullptr;
    Ref<BinaryStream> stream = entry->OpenAsBinaryFile(false);
    if (!stream)
        return nullptr;
    fuzz::Check(std::uint64_t(stream->Length()) <= (std::uint64_t(4) << 20), "an entry read is at most 4 MiB");
    const std::string data = stream->Read(stream->Length() & 0xFFFFFFFF);
    stream->Close();
    Ref<Picture> decoded = StringtoPictureMBS(data, "temp", "Image/bmp");
    if (!decoded)
        return nullptr;
    r->Graphics().DrawPicture(decoded, 0, 0);
    return r;
}

int BlackPixels(const Ref<Picture>& p)
{
    int n = 0;
    const QImage& image = p->Image();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (row[x] & 0xFFFFFF) == 0;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    volumeFile = std::make_unique<fuzz::MemoryFile>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int x = ((data[0] << 8) | data[1]) % 800, y = ((data[2] << 8) | data[3]) % 600;
    const std::string& path = volumeFile->Hold(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    Ref<VirtualVolume> volume = New<FolderItem>(path)->OpenAsVirtualVolume();
    if (!volume)
        return 0;
    Ref<FolderItem> root = volume->Root();
    Ref<Picture> q = ReadEntry(root, "p1.bmp");
    Ref<Picture> numbers = ReadEntry(root, "p1n.bmp");
    if (!q || !numbers)
        return 0;
    fuzz::Check(q->Width() == 800 && q->Height() == 600, "the page is 800 x 600");

    Ref<Picture> overlay = Picture::NewPicture(800, 600, 32);
    overlay->Graphics().FillRect(0, 0, overlay->Width(), overlay->Height());
    overlay->SetMask(numbers);
    Ref<Picture> canvas = Picture::NewPicture(800, 600, 32);
    canvas->Graphics().DrawPicture(q, 0, 0);
    canvas->Graphics().DrawPicture(overlay, 0, 0);

    const Color fill = RGB(200, 30, 40);
    const Color clicked = q->RGBSurface()->Pixel(x, y);
    if (clicked != RGB(0, 0, 0) && clicked != fill) {
        const int black = BlackPixels(q);
        q->RGBSurface()->FloodFill(x, y, fill);
        fuzz::Check(BlackPixels(q) == black, "a fill never paints over an outline");
        const QImage filled = q->Image().copy();
        q->RGBSurface()->FloodFill(x, y, fill);
        fuzz::Check(q->Image() == filled, "filling a region again with its own colour changes nothing");
    }
    return 0;
}
