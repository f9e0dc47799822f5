// The real program on the shipped pages: a region filled with the darkest colour and clicked
// again near its outline takes exactly the new colour, as read back from the screen.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/ProgramWindows.h"
#include "support/ShippedPages.h"

namespace {

using namespace e2e;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(NearBlackRefill, BearsMuzzleTakesExactlyTheNewColour)
{
    DesktopSession s({1280, 1024}, WindowManager::Openbox, shipped::UseIn);
    ASSERT_TRUE(s.colouring) << "no window titled Hueberry";
    auto& desktop = s.desktop;

    // Page 1 is the bear; its muzzle is clicked 2 pixels under the top outline's shades.
    const QPoint muzzle(372, 290);
    const QImage page = shipped::Page(1), numbers = shipped::Numbers(1);
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(numbers.isNull());
    const shipped::Region region(page, muzzle);
    ASSERT_TRUE(region.Inside(muzzle));

    const struct {
        int swatch;
        QRgb shown;
    } refills[] = {{1, 0xFF0000}, {11, 0x0000FF}};
    for (const auto& r : refills) {
        SCOPED_TRACE(testing::Message() << "swatch 15, then swatch " << r.swatch);
        desktop.Click(s.At(SwatchCentre(15)));
        Pause(200);
        desktop.Click(s.At(PagePoint(muzzle.x(), muzzle.y())));
        Pause(300);
        desktop.Click(s.At(SwatchCentre(r.swatch)));
        Pause(200);
        desktop.Click(s.At(PagePoint(muzzle.x(), muzzle.y())));
        Pause(300);

        // Every pixel of the muzzle inside its outline's shades, where no number is drawn over it.
        const QImage shot = desktop.Screenshot();
        ASSERT_FALSE(shot.isNull());
        int wrong = 0, read = 0;
        for (QPoint p : region.Pixels()) {
            if (!region.Inside(p) || (numbers.pixel(p) & 0xFFFFFF) != 0xFFFFFF)
                continue;
            ++read;
            const QRgb shown = shot.pixel(s.At(PagePoint(p.x(), p.y()))) & 0xFFFFFF;
            if (shown != r.shown && ++wrong <= 3)
                ADD_FAILURE() << "the muzzle shows " << std::hex << shown << " at " << std::dec << p.x() << ","
                              << p.y();
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(read, 10000) << "the muzzle was read";
    }
}

} // namespace
