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
    // No entry of ours comes near this size: a larger one is refused before it is read.
    static constexpr std::uint64_t kLargestEntry = std::uint64_t(256) << 20;

    // The entry's bytes; nothing when it is missing, larger than `largest` (or kLargestEntry), or
    // damaged: bytes that do not decompress or fail their checksum.
    std::optional<std::string> ReadFile(const std::string& entry, std::uint64_t largest = kLargestEntry) const;

private:
    explicit ZipArchive(zip* z) : zip_(z) {}
    zip* zip_;
    mutable std::mutex mutex_;
};

} // namespace classlib
