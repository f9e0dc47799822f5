/*
 * Keeps one process-wide slot holding the last archive opened, its path and its file's stat
 * identity. OpenArchive returns that archive while path and identity both match, and otherwise
 * opens the file again and replaces the slot. A mutex serialises every lookup and open on the
 * slot.
 */
#include "classlib/files/ArchiveCache.h"

#include <sys/stat.h>

#include <mutex>

#include "classlib/files/ZipArchive.h"

namespace classlib {

namespace {

// Device and inode tell which file it is; size and the modification and change times, to the
// nanosecond, tell whether it was rewritten in place.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
            modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
            changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct LastOpened {
    std::mutex mutex;
    std::string path;
    FileIdentity identity;
    std::shared_ptr<ZipArchive> archive;
};

LastOpened& Last()
{
    // A function-local static, built on the first call.
    static LastOpened last;
    return last;
}

} // namespace

std::shared_ptr<ZipArchive> OpenArchive(const std::string& path)
{
    struct stat st {};
    // A missing or non-regular file is left to ZipArchive::Open and never cached.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ZipArchive::Open(path); // which refuses it
    const FileIdentity identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};

    LastOpened& last = Last();
    // Held across the open, so a second caller waits and then finds the archive the first one
    // cached.
    std::lock_guard lock(last.mutex);
    if (last.archive && last.path == path && last.identity == identity)
        return last.archive;
    // Taken before the file is opened: should it change in between, the next stat differs and the
    // file is read anew.
    auto archive = ZipArchive::Open(path);
    // A failed open leaves the previous slot as it was.
    if (archive) {
        last.path = path;
        last.identity = identity;
        last.archive = archive;
    }
    return archive;
}

} // namespace classlib
