#pragma once
// Seed fill of a 32-bit page held as 0xFFRRGGBB pixels (QImage::Format_RGB32 layout).

#include <cstddef>
#include <cstdint>

namespace classlib {

// Fills the 4-connected region around (x, y) with the colour rgb (0xRRGGBB; its top byte is ignored).
//
// The region is the seed's colour together with its shades: the pixels that lie between that colour
// and pure black, such as the anti-aliased edge of an outline. Pure black 0x000000 bounds it, and a
// fill never crosses it. Each shade is re-tinted in proportion: a pixel that was k % of the way from
// the region colour to black becomes k % of the way from rgb to black (held precisely enough that the
// next fill with another colour recovers k, even from a colour as dark as RGB(10, 10, 10)), so the
// edge stays smooth through any number of fills. A seed on a shade fills the region it shades: the
// fill is the same wherever in the region the seed lies, on its colour or on a shade, near the
// outline or far from it, even in a region of a colour as dark as RGB(10, 10, 10).
//
// Nothing happens for a seed outside the picture, a seed on pure black, or when rgb is already the
// colour of the seed's region. stridePixels is the distance between rows, in pixels.
void SeedFill(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stridePixels, int x, int y,
    std::uint32_t rgb);

} // namespace classlib
