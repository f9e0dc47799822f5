/*
 * Holds the helpers the fuzz targets share. StartQt makes at most one QApplication and picks the
 * offscreen platform only when QT_QPA_PLATFORM is unset. MemoryFile keeps one memfd open for its
 * whole life and rewrites it for each input. Check aborts, so the fuzzer records a crash.
 */
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <QApplication>

namespace fuzz {

void StartQt()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

MemoryFile::MemoryFile() : fd_(memfd_create("fuzz-input", MFD_CLOEXEC))
{
    if (fd_ < 0)
        throw std::runtime_error("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

const std::string& MemoryFile::Hold(std::string_view bytes)
{
    // Truncating first means a shorter input leaves no tail of the earlier one behind. A short
    // write counts as a failure too.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        throw std::runtime_error("cannot write the memory file");
    return path_;
}

void Check(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

} // namespace fuzz
