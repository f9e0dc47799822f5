#include "classlib/picture/SeedFill.h"
#include <vector>
namespace classlib {
void SeedFill(std::uint32_t* px, int w, int h, std::ptrdiff_t stride, int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    const std::uint32_t old = px[y * stride + x] | 0xFF000000u;
    if ((old & 0xFFFFFF) == 0 || old == (rgb | 0xFF000000u))
        return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        if (cx < 0 || cy < 0 || cx >= w || cy >= h || (px[cy * stride + cx] | 0xFF000000u) != old)
            continue;
        px[cy * stride + cx] = rgb | 0xFF000000u;
        stack.push_back({cx + 1, cy});
        stack.push_back({cx - 1, cy});
        stack.push_back({cx, cy + 1});
        stack.push_back({cx, cy - 1});
    }
}
}
