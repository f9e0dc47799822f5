/*
 * BinaryStream hands out bytes from a held buffer, advancing a position. TextInputStream gives its
 * whole text once, as UTF-8: bytes that are valid UTF-8 pass through, and anything else is
 * converted from Latin-1 through Qt. IsValidUtf8 is a strict decoder that rejects overlong forms,
 * surrogates and code points past 0x10FFFF.
 */
#include "classlib/files/Streams.h"

#include <cstdint>

#include <QString>

namespace classlib {

std::string BinaryStream::Read(std::int64_t count)
{
    // A closed stream, a count of zero or less, or the end of the bytes gives "".
    if (closed_ || count <= 0 || pos_ >= length_)
        return {};
    // Clamped to what remains: length 10, position 8, count 5 gives 2 bytes.
    const std::size_t n = std::min<std::size_t>(std::size_t(count), length_ - pos_);
    // The whole stream in one read (how files are read here) is handed over rather than copied.
    std::string out = pos_ == 0 && n == length_ ? std::move(bytes_) : bytes_.substr(pos_, n);
    pos_ += n;
    return out;
}

namespace {

bool IsValidUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        // The lead byte sets how many continuation bytes follow and supplies its payload bits.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // All `extra` continuation bytes must lie inside the string.
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below 0x80, and is refused as overlong.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string TextInputStream::ReadAll()
{
    // Only the first call returns text; later calls give "".
    if (closed_ || read_)
        return {};
    read_ = true;
    if (IsValidUtf8(bytes_))
        return bytes_;
    // Each byte becomes the code point of the same value, so byte E9 turns into two UTF-8 bytes.
    return QString::fromLatin1(bytes_.data(), qsizetype(bytes_.size())).toStdString();
}

} // namespace classlib
