// Picture decoding as the program does it: the bundle's pictures (BMP or PICT, through
// Picture::FromFileBytes) and the page entries (BMP, through the picture plug-in function).

#include <string>

#include <QByteArray>

#include "FuzzSupport.h"
#include "classlib/picture/ImageDecode.h"
#include "classlib/picture/PictReader.h"
#include "classlib/picture/Picture.h"

using namespace classlib;

namespace {

// A decoded picture is at most 4096 pixels on a side.
bool WithinLimit(const Ref<Picture>& p)
{
    return p->Width() >= 1 && p->Height() >= 1 && p->Width() <= 4096 && p->Height() <= 4096 &&
        p->Image().format() == QImage::Format_RGB32;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Ref<Picture> bundlePicture = Picture::FromFileBytes(bytes);
    const Ref<Picture> pageEntry = StringtoPictureMBS(bytes, "temp", "Image/bmp");
    if (bundlePicture)
        fuzz::Check(WithinLimit(bundlePicture), "a bundle picture stays within its size limit");
    if (pageEntry)
        fuzz::Check(WithinLimit(pageEntry), "a page entry stays within its size limit");
    // Bytes that are not PICT are BMP to both: the same picture or none.
    if (!IsPict(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())))) {
        fuzz::Check(bool(bundlePicture) == bool(pageEntry), "BMP decodes alike for the bundle and the pages");
        if (bundlePicture)
            fuzz::Check(bundlePicture->Image() == pageEntry->Image(), "the same BMP gives the same pixels");
    }
    return 0;
}
