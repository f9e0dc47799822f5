// The window as laid out: rendered, and sampled where the layout puts each thing.

#include <QMenuBar>
#include <QPushButton>

#include "support/ColouringFixture.h"

using namespace classlib;

namespace {

class Layout : public ColouringFixture {
protected:
    QImage Content() { return w->ContentWidget()->grab().toImage(); }
    // How many pixels of a rectangle have exactly this colour.
    static int Count(const QImage& img, QRect r, QRgb colour)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }
    // How many pixels of a rectangle are within a distance of this colour (anti-aliased text).
    static int CountNear(const QImage& img, QRect r, QRgb colour, int distance)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                n += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                        std::abs(qBlue(p) - qBlue(colour)) <= distance;
            }
        return n;
    }
};

constexpr int kSwatchTops[20] = {7, 38, 69, 100, 130, 160, 191, 222, 253, 284, 315, 346, 377, 408, 439, 470, 501,
    532, 563, 594};
// The swatch colours, swatch 1 first.
constexpr QRgb kSwatchColours[20] = {0xFF0000, 0xFF6699, 0xFFCCCC, 0xFFCC00, 0xFFFF00, 0xFFFFCC, 0x009900, 0x00FF00,
    0x66FF66, 0x000099, 0x0000FF, 0x66FFFF, 0x6666FF, 0x6600FF, 0x0A0A0A, 0xFFFFFF, 0x993300, 0x996600, 0x444444,
    0x888888};
constexpr int kNumberTops[20] = {13, 44, 75, 106, 136, 166, 197, 228, 259, 290, 321, 352, 383, 415, 444, 476, 506,
    538, 569, 599};

TEST_F(Layout, FixedSizeWindowWithMenuBarAboveTheDesignedArea)
{
    EXPECT_EQ(w->ContentWidget()->size(), QSize(895, 685));
    EXPECT_EQ(w->TopWidget()->minimumSize(), w->TopWidget()->maximumSize());
    ASSERT_NE(w->QtMenuBar(), nullptr);
    EXPECT_EQ(w->ContentWidget()->y(), w->QtMenuBar()->height());
    const auto flags = w->TopWidget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(Layout, SwatchesShowTheirColoursAndNumbers)
{
    const QImage img = Content();
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("swatch " + std::to_string(n));
        const QRgb fill = kSwatchColours[n - 1];
        const int top = kSwatchTops[n - 1];
        // The left strip of the swatch, clear of its number, is all its colour.
        EXPECT_EQ(Count(img, QRect(824, top + 3, 14, 26), fill), 14 * 26);
        // The number, in its box, is written in its own colour (white on 10, 15 and 19).
        const bool whiteNumber = n == 10 || n == 15 || n == 19;
        const QRgb ink = whiteNumber ? 0xFFFFFF : 0x000000;
        EXPECT_GT(CountNear(img, QRect(842, kNumberTops[n - 1], 23, 18), ink, 120), 3);
        auto number = w->SwatchNumber(n);
        ASSERT_TRUE(number);
        EXPECT_EQ(number->Text(), std::to_string(n));
        EXPECT_EQ(number->Widget()->parentWidget(), w->Swatch(n)->Widget()); // inside its swatch
    }
}

TEST_F(Layout, BlackFrameEnclosesTheCanvasExactly)
{
    const QImage img = Content();
    EXPECT_EQ(Count(img, QRect(7, 5, 810, 5), 0), 810 * 5);     // top
    EXPECT_EQ(Count(img, QRect(7, 610, 810, 5), 0), 810 * 5);   // bottom
    EXPECT_EQ(Count(img, QRect(7, 5, 5, 610), 0), 5 * 610);     // left
    EXPECT_EQ(Count(img, QRect(812, 8, 5, 605), 0), 5 * 605);   // right
    EXPECT_EQ(img.pixel(12 + 600, 10 + 450) & 0xFFFFFF, 0xFFFFFFu); // the page inside
    EXPECT_EQ(img.pixel(12 + 400, 10 + 100) & 0xFFFFFF, 0x000000u); // its outline at canvas 400,100
    EXPECT_NE(img.pixel(818, 300) & 0xFFFFFF, 0x000000u);           // nothing black beyond the frame
}

TEST_F(Layout, CircleLabelsButtonsAndBox)
{
    const QImage img = Content();
    EXPECT_EQ(img.pixel(854, 656) & 0xFFFFFF, 0xFFFFFFu);  // the white circle
    EXPECT_EQ(img.pixel(855, 633) & 0xFFFFFF, 0x000000u);  // its black border
    EXPECT_GT(CountNear(img, QRect(820, 631, 12, 12), 0, 200), 4);  // "D"
    EXPECT_GT(CountNear(img, QRect(876, 631, 12, 12), 0, 200), 4);  // "L"
    const struct {
        Ref<BevelButton> button;
        QRect where;
        const char* caption;
    } buttons[] = {{w->bbPrevious(), {12, 646, 50, 22}, "<"}, {w->bbNext(), {75, 646, 50, 22}, ">"},
        {w->BevelButton1(), {136, 646, 75, 22}, "RANDOM"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->Widget()->geometry(), b.where);
        EXPECT_EQ(static_cast<QPushButton*>(b.button->Widget())->text().toStdString(), b.caption);
        EXPECT_EQ(b.button->Widget()->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(w->chOverlay()->Widget()->geometry(), QRect(386, 620, 100, 20));
    EXPECT_EQ(w->chOverlay()->Caption(), "Numbers");
    EXPECT_EQ(w->stPage()->Widget()->geometry(), QRect(12, 620, 250, 20));
    EXPECT_GT(CountNear(img, QRect(12, 620, 120, 20), 0, 120), 20); // "Page 1 of 100" in black
    // The caption lies below the window: it exists but is never seen.
    EXPECT_EQ(w->stCaption()->Top(), 706);
    EXPECT_GE(w->stCaption()->Widget()->y(), w->ContentWidget()->height());
}

TEST_F(Layout, MembersThatAreNeverDrawnAreReachableByName)
{
    ASSERT_TRUE(w->NotePlayer1());
    EXPECT_EQ(w->NotePlayer1()->Instrument(), 12);
    ASSERT_TRUE(w->ToneTimer());
    EXPECT_EQ(w->ToneTimer()->Mode(), 0);
    EXPECT_EQ(w->ToneTimer()->Period(), 100);
    EXPECT_EQ(w->FilePrint()->Text(), "Print");
    EXPECT_EQ(::wColoringPages().get(), w.get()); // one instance
}

} // namespace
