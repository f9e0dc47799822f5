#include "classlib/files/Streams.h"

#include <QString>
#include <QStringDecoder>

namespace classlib {

std::string BinaryStream::Read(std::int64_t count)
{
    if (closed_ || count <= 0 || pos_ >= bytes_.size())
        return {};
    const std::size_t n = std::min<std::size_t>(std::size_t(count), bytes_.size() - pos_);
    std::string out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
}

namespace {

bool IsValidUtf8(const std::string& s)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] QString text = decoder(QByteArrayView(s.data(), qsizetype(s.size())));
    return !decoder.hasError();
}

} // namespace

std::string TextInputStream::ReadAll()
{
    if (closed_ || read_)
        return {};
    read_ = true;
    if (IsValidUtf8(bytes_))
        return bytes_;
    return QString::fromLatin1(bytes_.data(), qsizetype(bytes_.size())).toStdString();
}

} // namespace classlib
