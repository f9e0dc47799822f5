#pragma once
// A read-only ZIP archive (libzip): the container of virtual volumes.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct zip;

namespace classlib {

class ZipArchive {
public:
    // Nil when the file is not a readable archive.
    static std::shared_ptr<ZipArchive> Open(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool HasFile(const std::string& entry) const;
    bool HasFolder(const std::string& entry) const; // "" is the root
    // The entry's bytes; nothing when it is missing or damaged.
    std::optional<std::string> ReadFile(const std::string& entry) const;

private:
    explicit ZipArchive(zip* z) : zip_(z) {}
    zip* zip_;
    mutable std::mutex mutex_;
};

} // namespace classlib
