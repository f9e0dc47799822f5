// The PICT reader, on any bytes: a picture within its size limit, in its one format, or nothing.

#include <QByteArray>
#include <QImage>

#include "FuzzSupport.h"
#include "classlib/picture/PictReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage image = classlib::ReadPict(bytes);
    if (image.isNull())
        return 0;
    fuzz::Check(image.format() == QImage::Format_RGB32, "a PICT picture decodes to RGB32");
    fuzz::Check(image.width() >= 1 && image.height() >= 1 && image.width() <= 4096 && image.height() <= 4096,
        "a PICT picture is at most 4096 pixels on a side");
    fuzz::Check(classlib::IsPict(bytes), "what the PICT reader decodes is recognised as PICT");
    return 0;
}
