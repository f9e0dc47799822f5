#pragma once
// What the fuzz targets share: the Qt application they need, bytes presented as a file on disk,
// and the check that turns a broken promise into a crash the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Starts a Qt application on the offscreen platform, once.
void StartQt();

// A file in memory (memfd) under a path that opens as a regular file: each Hold replaces its bytes.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    // Makes the file hold exactly these bytes; gives its path.
    const std::string& Hold(std::string_view bytes);

private:
    int fd_ = -1;
    std::string path_;
};

// Ends the run with a message when a promise of the code under test is broken.
void Check(bool holds, const char* promise);

} // namespace fuzz

// The entry points libFuzzer calls (the replay program calls them too).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
