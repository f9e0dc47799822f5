#include "classlib/picture/ImageDecode.h"
namespace classlib {
QImage DecodeImageBytes(const QByteArray& data) { return QImage::fromData(data); }
}
