#pragma once
#include <cstddef>
#include <cstdint>
namespace classlib {
void SeedFill(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stridePixels, int x, int y, std::uint32_t rgb);
}
