#pragma once
// A read-only ZIP archive (libzip): the container of virtual volumes.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct zip;

namespace classlib {

class ZipArchive {
public:
    // Nil when the file is not a regular file holding a readable archive.
    static std::shared_ptr<ZipArchive> Open(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool HasFile(const std::string& entry) const;
    bool HasFolder(const std::string& entry) const; // "" is the root
    // The entry's bytes; nothing when it is missing, states a size larger than `largest` (refused
    // before it is read), or is damaged: bytes that do not decompress, fail their checksum, or are
    // fewer or more than its stated size. Memory is taken as the bytes arrive, never for a stated
    // size that the bytes do not bear out.
    std::optional<std::string> ReadFile(const std::string& entry, std::uint64_t largest) const;

private:
    explicit ZipArchive(zip* z) : zip_(z) {}
    zip* zip_;
    mutable std::mutex mutex_;
};

} // namespace classlib
