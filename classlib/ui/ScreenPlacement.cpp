/*
 * Computes window positions one axis at a time: a frame that fits is clamped into the available
 * area, and a frame as large as the area or larger is pinned to the area's start.
 */
#include "classlib/ui/ScreenPlacement.h"

#include <algorithm>

namespace classlib {

namespace {

// One axis: inside when it fits, else at the area's start.
int Inside(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    // Example: in an area from 0 of length 1000, a frame of length 300 starting at 800 has an
    // upper bound of 700, so it starts at 700.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint FrameInside(const QRect& available, const QRect& frame)
{
    return {Inside(frame.x(), frame.width(), available.x(), available.width()),
        Inside(frame.y(), frame.height(), available.y(), available.height())};
}

QPoint CentredFrame(const QRect& available, const QSize& frame)
{
    const QPoint centred(available.x() + (available.width() - frame.width()) / 2,
        available.y() + (available.height() - frame.height()) / 2);
    return FrameInside(available, QRect(centred, frame));
}

} // namespace classlib
