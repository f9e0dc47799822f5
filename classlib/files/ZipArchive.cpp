#include "classlib/files/ZipArchive.h"

#include <zip.h>

namespace classlib {

std::shared_ptr<ZipArchive> ZipArchive::Open(const std::string& path)
{
    int error = 0;
    zip* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return nullptr;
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

std::optional<std::string> ZipArchive::ReadFile(const std::string& entry) const
{
    std::lock_guard lock(mutex_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (entry.empty() || zip_stat(zip_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    constexpr zip_uint64_t kLargest = 256u << 20; // no entry of ours comes near; refuse absurd sizes
    if (st.size > kLargest)
        return std::nullopt;
    zip_file_t* f = zip_fopen(zip_, entry.c_str(), 0);
    if (!f)
        return std::nullopt;
    std::string bytes(std::size_t(st.size), '\0');
    const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    if (got < 0 || zip_uint64_t(got) != st.size)
        return std::nullopt;
    return bytes;
}

} // namespace classlib
