/*
 * Packs named byte strings into a ZIP file with the same compression and timestamp on every entry,
 * so the output depends only on the entries and their order. Any libzip failure after the archive
 * is opened goes through Fail, which discards the half-built archive and throws.
 */
#include "PageVolume.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace pagegen {

namespace {

[[noreturn]] void Fail(zip_t* archive, const std::string& what)
{
    // The error text is read before zip_discard because discarding frees the archive that
    // zip_strerror reads from.
    const std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
}

} // namespace

void WriteVolume(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Deletes any file already at the path and ignores the result, so a missing file is not an
    // error.
    std::remove(path.c_str());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    std::tm fixed{};
    fixed.tm_year = 100;
    fixed.tm_mday = 1;
    fixed.tm_isdst = 0;
    // timegm reads the fields as UTC, so the stamp does not change with the machine's time zone.
    const time_t stamp = timegm(&fixed);
    for (const auto& [name, data] : entries) {
        // With freep 0 the archive does not copy or own the bytes; they are read at zip_close, so
        // entries must stay alive until then, which holds because the close is inside this
        // function.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!source)
            Fail(archive, "cannot buffer " + name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // On failure the archive has not taken the source, so it is freed here; on success the
        // archive owns it.
        if (index < 0) {
            zip_source_free(source);
            Fail(archive, "cannot add " + name);
        }
        if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 9) < 0 ||
            zip_file_set_mtime(archive, index, stamp, 0) < 0)
            Fail(archive, "cannot set up " + name);
    }
    if (zip_close(archive) < 0)
        Fail(archive, "cannot write " + path);
}

} // namespace pagegen
