// The help-text reader: a bundle text file opened and read whole. What comes out is UTF-8, and a
// text that was UTF-8 already comes out unchanged.

#include <memory>
#include <string>

#include <QString>

#include "FuzzSupport.h"
#include "classlib/files/FolderItem.h"
#include "classlib/files/Streams.h"

using namespace classlib;

namespace {

std::unique_ptr<fuzz::MemoryFile> textFile;

bool IsUtf8(const std::string& s)
{
    const QString decoded = QString::fromUtf8(s.data(), qsizetype(s.size()));
    return decoded.toUtf8() == QByteArray::fromRawData(s.data(), qsizetype(s.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    textFile = std::make_unique<fuzz::MemoryFile>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Ref<TextInputStream> stream = New<FolderItem>(textFile->Hold(bytes))->OpenAsTextFile();
    fuzz::Check(bool(stream) == (size <= (std::size_t(32) << 10)), "a text file of at most 32 KiB opens");
    if (!stream)
        return 0;
    const std::string text = stream->ReadAll();
    stream->Close();
    fuzz::Check(IsUtf8(text), "a help text reads as UTF-8");
    if (IsUtf8(bytes))
        fuzz::Check(text == bytes, "a UTF-8 text reads unchanged");
    return 0;
}
