// Reading pages from the volume: entry names, sizes, and what a missing or damaged volume does.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QBuffer>
#include <QPainter>

#include "support/ColouringFixture.h"

using namespace classlib;

namespace {

class Loader : public ColouringFixture {
protected:
    Loader() { openInSetUp = false; }
    void UseVolume(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        fixture::WriteVolume(OwnBundle().Path("Contents/Resources/hbyResources"), entries);
    }
};

QImage Solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST_F(Loader, EntryNamesHaveNoZeroPadding)
{
    // Only the unpadded names exist: p1, p100 and their numbers pictures.
    const std::string numbers = fixture::Bmp(fixture::NumbersPage(0));
    UseVolume({{"p1.bmp", fixture::Bmp(fixture::OutlinePage(1))}, {"p1n.bmp", numbers},
        {"p100.bmp", fixture::Bmp(fixture::OutlinePage(100))}, {"p100n.bmp", numbers}});
    OpenWindow();
    EXPECT_EQ(w->sFileName, "p1.bmp");
    EXPECT_EQ(w->sFileName2, "p1n.bmp");
    w->bbPrevious_Action();
    EXPECT_EQ(w->sFileName, "p100.bmp");
    EXPECT_EQ(w->sFileName2, "p100n.bmp");
    EXPECT_EQ(qGray(Shown(1, 1)), 100);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(Loader, SmallerAndLargerImagesKeepTheTopLeft800By600)
{
    QImage large = Solid(1000, 700, qRgb(0, 0, 255));
    QPainter(&large).fillRect(800, 0, 200, 700, Qt::red); // beyond the page: must not show
    UseVolume({{"p1.bmp", fixture::Bmp(Solid(400, 300, qRgb(0, 255, 0)))}, {"p1n.bmp", fixture::Bmp(Solid(1000, 700, qRgb(255, 255, 255)))},
        {"p2.bmp", fixture::Bmp(large)}, {"p2n.bmp", fixture::Bmp(Solid(200, 100, qRgb(255, 255, 255)))}});
    OpenWindow();
    ASSERT_EQ(w->q->Width(), 800);
    ASSERT_EQ(w->q->Height(), 600);
    EXPECT_EQ(w->q->RGBSurface()->Pixel(399, 299), RGB(0, 255, 0));
    EXPECT_EQ(w->q->RGBSurface()->Pixel(400, 300), RGB(255, 255, 255)); // a new picture's own content
    w->bbNext_Action();
    EXPECT_EQ(w->q->Width(), 800);
    EXPECT_EQ(w->q->RGBSurface()->Pixel(799, 599), RGB(0, 0, 255));
    EXPECT_EQ(Shown(799, 300), 0x0000FFu);
}

TEST_F(Loader, OverlayFollowsTheNumbersPicture)
{
    UseVolume({{"p1.bmp", fixture::Bmp(fixture::OutlinePage(1))}, {"p1n.bmp", fixture::Bmp(Solid(800, 600, qRgb(255, 255, 255)))},
        {"p2.bmp", fixture::Bmp(fixture::OutlinePage(2))}, {"p2n.bmp", fixture::Bmp(Solid(800, 600, qRgb(0, 0, 0)))}});
    OpenWindow();
    EXPECT_EQ(Shown(1, 1), 0x010101u); // all white: the overlay shows nothing
    EXPECT_EQ(Shown(600, 450), 0xFFFFFFu);
    w->bbNext_Action();
    EXPECT_EQ(Shown(600, 450), 0x000000u); // all black: hides the page while Numbers is checked
    Click(w->chOverlay(), 5, 10);
    EXPECT_EQ(Shown(600, 450), 0xFFFFFFu);
}

// Run as the real program: the messages for a missing or damaged volume or page entry.
struct Broken {
    const char* what;
    std::function<void(TestBundle&)> damage;
    const char* message;
};

class LoaderRun : public ::testing::TestWithParam<Broken> {};

TEST_P(LoaderRun, ShowsItsMessageAndQuitsWithZero)
{
    TestBundle bundle(FixtureBundlePath());
    GetParam().damage(bundle);
    const ProgramRun r = bundle.Run();
    ASSERT_FALSE(r.timedOut);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.ErrLines(), std::string(GetParam().message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderRun,
    ::testing::Values(
        Broken{"volume missing", [](TestBundle& b) { b.Remove("Contents/Resources/hbyResources"); },
            "HBYResources not found.  Please reinstall from original download."},
        Broken{"volume not an archive", [](TestBundle& b) { b.Write("Contents/Resources/hbyResources", "not a zip"); },
            "Unable to open virtual volume HBY."},
        Broken{"volume truncated",
            [](TestBundle& b) {
                std::filesystem::resize_file(b.Path("Contents/Resources/hbyResources"), 4000);
            },
            "Unable to open virtual volume HBY."},
        Broken{"page entry missing",
            [](TestBundle& b) {
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}});
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"numbers entry not a picture",
            [](TestBundle& b) {
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1.bmp", fixture::Bmp(fixture::OutlinePage(1))}, {"p1n.bmp", "BM garbage"}});
            },
            "Page picture p1n.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry whose bytes fail their checksum",
            [](TestBundle& b) {
                // Stored as they are, so that one changed pixel still decodes: only the checksum tells.
                const std::string page = fixture::Bmp(fixture::OutlinePage(1));
                const std::string path = b.Path("Contents/Resources/hbyResources");
                fixture::WriteVolume(path, {{"p1.bmp", page}, {"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}}, true);
                std::fstream volume(path, std::ios::in | std::ios::out | std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(volume), {}};
                const std::size_t at = bytes.find(page.substr(0, 64));
                ASSERT_NE(at, std::string::npos);
                volume.seekp(std::streamoff(at + 54 + 4 * 1000));
                volume.put('\x55');
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry in another picture format",
            [](TestBundle& b) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                fixture::OutlinePage(1).save(&buffer, "PNG");
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1.bmp", png.toStdString()}, {"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}});
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
