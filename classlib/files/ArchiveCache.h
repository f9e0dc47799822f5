#pragma once
// Opening a virtual volume's file again and again (a page turn opens it twice) costs a stat once
// the file has been opened: the archive last opened is kept, with its directory already read, and
// given back for as long as its file stays the same file with the same size and times.

#include <memory>
#include <string>

namespace classlib {

class ZipArchive;

// As ZipArchive::Open, but the same archive for the same unchanged file.
std::shared_ptr<ZipArchive> OpenArchive(const std::string& path);

} // namespace classlib
