#include "DamagedVolumes.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixture {

namespace {

std::uint32_t Little(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

void PutLittle32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// Sets the 32-bit field at `sizeAt` of the first record with this signature whose name (its length
// at `nameLengthAt`, the name itself at `nameAt`) is `entry`; false when there is none.
bool SetInRecord(std::string& bytes, const char* signature, std::size_t nameLengthAt, std::size_t nameAt,
    std::size_t sizeAt, const std::string& entry, std::uint32_t size)
{
    for (std::size_t at = bytes.find(signature, 0, 4); at != std::string::npos; at = bytes.find(signature, at + 4, 4)) {
        if (at + nameAt > bytes.size())
            break;
        const std::size_t length = Little(bytes, at + nameLengthAt, 2);
        if (bytes.compare(at + nameAt, length, entry) == 0 && length == entry.size()) {
            PutLittle32(bytes, at + sizeAt, size);
            return true;
        }
    }
    return false;
}

// A source of zero bytes for libzip, read in whatever pieces it asks for.
struct Zeros {
    zip_uint64_t size;
    zip_uint64_t given = 0;
    zip_error_t error;
};

zip_int64_t ReadZeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<Zeros*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        zeros->given = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(length, zeros->size - zeros->given);
        std::memset(data, 0, n);
        zeros->given += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zeros->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&zeros->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&zeros->error);
        delete zeros;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&zeros->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

void StateEntrySize(const std::string& path, const std::string& entry, std::uint32_t size)
{
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The entry's own header (its name at 30, the size at 22) and its directory record (46 and 24).
    if (!SetInRecord(bytes, "PK\x03\x04", 26, 30, 22, entry, size) ||
        !SetInRecord(bytes, "PK\x01\x02", 28, 46, 24, entry, size))
        throw std::runtime_error(entry + " is not in " + path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void AddZeros(const std::string& path, const std::string& entry, std::uint64_t size)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE, &error);
    if (!z)
        throw std::runtime_error("cannot open " + path);
    auto* zeros = new Zeros{size, 0, {}};
    zip_error_init(&zeros->error);
    zip_source_t* source = zip_source_function(z, ReadZeros, zeros);
    const zip_int64_t index = source ? zip_file_add(z, entry.c_str(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        if (source)
            zip_source_free(source); // and the zeros with it
        else {
            zip_error_fini(&zeros->error);
            delete zeros;
        }
    }
    // Once added, the source is the archive's, freed with it.
    if (index < 0 || zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0 || zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("cannot add " + entry + " to " + path);
    }
}

} // namespace fixture
