#pragma once
// Opening files of the bundle on disk. Only regular files are opened: a FIFO, device or socket in a
// file's place is refused at once instead of being waited on, and a file is never read beyond a
// bound its caller sets for that kind of file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace classlib {

// A descriptor of the regular file at path, opened for reading (close-on-exec); -1 when there is no
// such file or it is not a regular file.
int OpenRegularFile(const std::filesystem::path& path);

// The whole file; nothing when it cannot be opened as a regular file, cannot be read, or holds more
// than `largest` bytes (checked before any byte is read, and again while reading).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t largest);

} // namespace classlib
