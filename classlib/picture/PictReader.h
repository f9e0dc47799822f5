#pragma once
// Reader of QuickDraw PICT version 2 pictures that hold bitmaps.

#include <QByteArray>
#include <QImage>

namespace classlib {

// Decodes a PICT version 2 picture, with or without the 512-byte file header, into a
// QImage::Format_RGB32 image of the picture frame's size (white where no bitmap lies).
//
// Understood: the header opcode, clip regions, comments, the pen and colour state opcodes, and the
// bitmap opcodes (BitsRect, BitsRgn, PackBitsRect, PackBitsRgn with 1, 2, 4 or 8 bits per pixel and a
// colour table, DirectBitsRect and DirectBitsRgn with 16 or 32 bits per pixel, unpacked or PackBits
// rows). The alpha plane of 32-bit pixels is ignored. A picture that uses any other opcode, holds no
// bitmap, is larger than 4096 pixels on a side, or whose data is damaged or cut short gives a null
// image: every length is checked before it is used.
QImage ReadPict(const QByteArray& data);

// True when the data starts as a PICT version 2 picture does (with or without the file header):
// such data is the PICT reader's to decode or refuse.
bool IsPict(const QByteArray& data);

} // namespace classlib
