#pragma once

#include <cstdint>
#include <string>

namespace classlib {

// Reads an opened file's bytes.
class BinaryStream {
public:
    explicit BinaryStream(std::string bytes) : bytes_(std::move(bytes)), length_(bytes_.size()) {}
    std::int64_t Length() const { return std::int64_t(length_); }
    std::int64_t Position() const { return std::int64_t(pos_); }
    bool EOF_() const { return pos_ >= length_; }
    // Up to count bytes from the current position, unchanged.
    std::string Read(std::int64_t count);
    void Close() { closed_ = true; }

private:
    std::string bytes_;
    std::size_t length_;
    std::size_t pos_ = 0;
    bool closed_ = false;
};

// Reads an opened text file. Text that is not valid UTF-8 is read as Latin-1.
class TextInputStream {
public:
    explicit TextInputStream(std::string bytes) : bytes_(std::move(bytes)) {}
    // The whole remaining text, as UTF-8.
    std::string ReadAll();
    void Close() { closed_ = true; }

private:
    std::string bytes_;
    bool read_ = false;
    bool closed_ = false;
};

} // namespace classlib
