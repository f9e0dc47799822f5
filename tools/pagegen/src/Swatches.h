#pragma once

#include <array>
#include <cstdint>

namespace pagegen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The 20 colours of the colouring window's palette, swatch 1 first.
const std::array<Rgb, 20>& Swatches();

// The swatch (1..20) for an RGB colour of the drawing: a fixed choice for the colours of the
// OpenMoji palette, otherwise the perceptually nearest swatch (CIEDE2000), never a grey for a
// clearly coloured input.
int SwatchFor(Rgb colour);

// Swatch numbers with a meaning of their own on a page.
inline constexpr int kSkySwatch = 12;
inline constexpr int kWhiteSwatch = 16;
inline constexpr int kGroundSwatch = 9;

// CIEDE2000 colour difference of two sRGB colours.
double DeltaE2000(Rgb a, Rgb b);

} // namespace pagegen
