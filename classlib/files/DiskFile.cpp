#include "classlib/files/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace classlib {

int OpenRegularFile(const std::filesystem::path& path)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Back to ordinary blocking reads, which is all a regular file has.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t largest)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || std::uint64_t(st.st_size) > largest)
        return std::nullopt;
    std::string bytes;
    std::size_t got = 0;
    // Read until the end, not only the size found: a file that grows meanwhile is still held to the
    // bound.
    std::uint64_t room = std::uint64_t(st.st_size) + 1;
    for (;;) {
        if (got == bytes.size()) {
            bytes.resize(std::size_t(std::min(largest + 1, std::max<std::uint64_t>(room, got + 65536))));
            room = 0;
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
        if (got > largest)
            return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

} // namespace classlib
