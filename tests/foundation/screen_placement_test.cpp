// Where a window's frame goes in the screen's available area.

#include <gtest/gtest.h>

#include "classlib/ui/ScreenPlacement.h"

namespace {

using classlib::CentredFrame;
using classlib::FrameInside;

// A work area that leaves a 24-pixel panel at the top of a 1024 x 600 screen.
const QRect kArea(0, 24, 1024, 576);

// A frame that fits is centred using integer halves: (1024-470)/2 = 277 and 24+(576-146)/2 = 239.
// A frame taller than the area is still centred across, at (1024-897)/2 = 63, but sits at the
// area's top, y = 24.
TEST(ScreenPlacement, CentresAFrameThatFitsAndKeepsTheTopOfOneThatDoesNot)
{
    const struct {
        const char* what;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {"fits", {470, 146}, {277, 24 + 215}},
        {"exactly as large as the area", {1024, 576}, {0, 24}},
        {"taller than the area: title bar at its top", {897, 725}, {63, 24}},
        {"wider and taller: top-left corner at the area's", {1300, 800}, {0, 24}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredFrame(kArea, c.frame), c.expected) << c.what;
}

// Each side moves only as far as it must. A 300-wide frame at x 900 overshoots 1024, so x becomes
// 1024-300 = 724, and y becomes 600-200 = 400. A frame taller than the area goes to the area's
// top, whichever side it overshoots.
TEST(ScreenPlacement, MovesAFrameBackInsideByAsLittleAsItCan)
{
    const struct {
        const char* what;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"inside: stays", {100, 100, 300, 200}, {100, 100}},
        {"under the panel", {100, 0, 300, 200}, {100, 24}},
        {"past the bottom right", {900, 500, 300, 200}, {724, 400}},
        {"past the left", {-40, 300, 300, 200}, {0, 300}},
        {"taller than the area, above it", {50, -53, 897, 725}, {50, 24}},
        {"taller than the area, below its top", {50, 10, 897, 725}, {50, 24}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameInside(kArea, c.frame), c.expected) << c.what;
}

} // namespace
