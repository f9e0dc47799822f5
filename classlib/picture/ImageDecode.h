#pragma once
#include <QByteArray>
#include <QImage>
namespace classlib {
QImage DecodeImageBytes(const QByteArray& data);
}
