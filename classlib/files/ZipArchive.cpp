#include "classlib/files/ZipArchive.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "classlib/files/DiskFile.h"

namespace classlib {

std::shared_ptr<ZipArchive> ZipArchive::Open(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    zip_source_t* source = zip_source_filep_create(file, 0, -1, nullptr);
    if (!source) {
        std::fclose(file);
        return nullptr;
    }
    zip* z = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!z) {
        zip_source_free(source); // closes the file
        return nullptr;
    }
    return std::shared_ptr<ZipArchive>(new ZipArchive(z));
}

ZipArchive::~ZipArchive() { zip_discard(zip_); }

bool ZipArchive::HasFile(const std::string& entry) const
{
    std::lock_guard lock(mutex_);
    return !entry.empty() && zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

bool ZipArchive::HasFolder(const std::string& entry) const
{
    if (entry.empty())
        return true;
    std::lock_guard lock(mutex_);
    const std::string prefix = entry + "/";
    const zip_int64_t n = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(zip_, zip_uint64_t(i), 0);
        if (name && std::string_view(name).starts_with(prefix))
            return true;
    }
    return false;
}

std::optional<std::string> ZipArchive::ReadFile(const std::string& entry, std::uint64_t largest) const
{
    std::lock_guard lock(mutex_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (entry.empty() || zip_stat(zip_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (st.size > largest)
        return std::nullopt;
    zip_file_t* f = zip_fopen(zip_, entry.c_str(), 0);
    if (!f)
        return std::nullopt;
    struct Closer {
        zip_file_t* f;
        ~Closer() { zip_fclose(f); }
    } closer{f};

    // The stated size is only what the archive says: read in pieces, so that an entry which
    // states far more than it holds takes no more memory than it holds.
    std::string bytes;
    char piece[64 * 1024];
    while (bytes.size() < st.size) {
        const zip_int64_t got = zip_fread(f, piece, std::min<zip_uint64_t>(sizeof piece, st.size - bytes.size()));
        if (got <= 0)
            return std::nullopt; // damaged, or fewer bytes than stated
        bytes.append(piece, std::size_t(got));
    }
    // The entry's checksum is compared once its end has been read: one read more reaches it, and
    // fails when the bytes are not the ones stored (or there are more of them than stated).
    if (zip_fread(f, piece, 1) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace classlib
