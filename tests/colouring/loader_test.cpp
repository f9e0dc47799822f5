// Reading pages from the volume: entry names, sizes, and what a missing or damaged volume does.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QBuffer>
#include <QPainter>

#include "classlib/files/ZipArchive.h"
#include "support/ColouringFixture.h"
#include "support/DamagedVolumes.h"
#include "support/MemoryProbe.h"

using namespace classlib;

namespace {

// Sets up each test without a window, so that the test can write its own page volume with
// UseVolume and then call OpenWindow itself.
class Loader : public ColouringFixture {
protected:
    // A constructor runs before SetUp, so clearing openInSetUp here keeps the base fixture from
    // opening the window before the volume is written.
    Loader() { openInSetUp = false; }
    void UseVolume(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // Replaces the page volume in the fixture's own bundle with an archive holding exactly
        // these name and content pairs. It must come before OpenWindow, because page 1 is read
        // when the window opens.
        fixture::WriteVolume(OwnBundle().Path("Contents/Resources/hbyResources"), entries);
    }
};

// An opaque picture of one colour, for cases where only its size and colour matter.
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
    // From page 1, previous wraps round to page 100, so the unpadded p100 names must be found.
    w->bbPrevious_Action();
    EXPECT_EQ(w->sFileName, "p100.bmp");
    EXPECT_EQ(w->sFileName2, "p100n.bmp");
    // The fixture's outline page carries its number as the grey of pixel 1,1, so 100 shows that
    // p100.bmp is the picture on screen.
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
    // The 400 by 300 page is still held as 800 by 600.
    ASSERT_EQ(w->q->Width(), 800);
    ASSERT_EQ(w->q->Height(), 600);
    // 399,299 is the last pixel of the green picture, so green there shows that it sits at the top
    // left without being scaled.
    EXPECT_EQ(w->q->RGBSurface()->Pixel(399, 299), RGB(0, 255, 0));
    EXPECT_EQ(w->q->RGBSurface()->Pixel(400, 300), RGB(255, 255, 255)); // a new picture's own content
    w->bbNext_Action();
    EXPECT_EQ(w->q->Width(), 800);
    EXPECT_EQ(w->q->RGBSurface()->Pixel(799, 599), RGB(0, 0, 255));
    // Column 799, the page's last, is still blue, so the red that starts at column 800 was cut
    // away.
    EXPECT_EQ(Shown(799, 300), 0x0000FFu);
}

TEST_F(Loader, OverlayFollowsTheNumbersPicture)
{
    UseVolume({{"p1.bmp", fixture::Bmp(fixture::OutlinePage(1))}, {"p1n.bmp", fixture::Bmp(Solid(800, 600, qRgb(255, 255, 255)))},
        {"p2.bmp", fixture::Bmp(fixture::OutlinePage(2))}, {"p2n.bmp", fixture::Bmp(Solid(800, 600, qRgb(0, 0, 0)))}});
    OpenWindow();
    // Pixel 1,1 keeps page 1's marker grey, since the white numbers picture adds nothing.
    EXPECT_EQ(Shown(1, 1), 0x010101u); // all white: the overlay shows nothing
    EXPECT_EQ(Shown(600, 450), 0xFFFFFFu);
    w->bbNext_Action();
    EXPECT_EQ(Shown(600, 450), 0x000000u); // all black: hides the page while Numbers is checked
    // Unchecking Numbers takes the black overlay away, and the white page underneath shows again.
    Click(w->chOverlay(), 5, 10);
    EXPECT_EQ(Shown(600, 450), 0xFFFFFFu);
}

// One entry of the shipped page volume.
std::string ShippedEntry(const std::string& name)
{
    // Reads from the built bundle rather than the fixture's, so a damage case can start from a
    // real page. A missing volume or entry gives an empty string.
    auto volume = ZipArchive::Open(BuiltBundlePath() + "/Contents/Resources/hbyResources");
    auto bytes = volume ? volume->ReadFile(name, kLargestBinaryFile) : std::nullopt;
    return bytes ? *bytes : std::string();
}

// Run as the real program: the messages for a missing or damaged volume or page entry.
struct Broken {
    // A label for the case.
    const char* what;
    // Applied to the case's bundle before the program runs.
    std::function<void(TestBundle&)> damage;
    // The one line the program must write to standard error.
    const char* message;
};

class LoaderRun : public ::testing::TestWithParam<Broken> {};

TEST_P(LoaderRun, ShowsItsMessageAndQuitsWithZero)
{
    // Each case builds its own TestBundle from the fixture bundle path before damaging it.
    TestBundle bundle(FixtureBundlePath());
    GetParam().damage(bundle);
    // The program runs in far less, so that however much a damaged entry claims or inflates to,
    // running out of memory shows no other message; and it stays small.
    constexpr long kAddressSpaceMB = 250, kPeakMB = 150;
    // Under AddressSanitizer 0 is passed instead of the cap, because its shadow memory reserves
    // far more address space than 250 MB.
    const ProgramRun r = bundle.Run(20000, TestBundle::OffscreenEnvironment(), UnderAddressSanitizer() ? 0 : kAddressSpaceMB);
    ASSERT_FALSE(r.timedOut);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 0);
    // Exactly one line may appear on standard error, the case's message, followed by a clean exit
    // with code zero.
    EXPECT_EQ(r.ErrLines(), std::string(GetParam().message) + "\n");
    // The peak is not checked under AddressSanitizer, whose own bookkeeping swells memory use.
    if (!UnderAddressSanitizer()) {
        EXPECT_LT(r.peakMB, kPeakMB);
    }
}

// Cases are named by their index, because the what labels contain spaces, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderRun,
    ::testing::Values(
        Broken{"volume missing", [](TestBundle& b) { b.Remove("Contents/Resources/hbyResources"); },
            "HBYResources not found.  Please reinstall from original download."},
        Broken{"volume not an archive", [](TestBundle& b) { b.Write("Contents/Resources/hbyResources", "not a zip"); },
            "Unable to open virtual volume HBY."},
        Broken{"volume truncated",
            [](TestBundle& b) {
                // Cutting the file to 4000 bytes drops the end of the archive, where a zip keeps
                // its central directory.
                std::filesystem::resize_file(b.Path("Contents/Resources/hbyResources"), 4000);
            },
            "Unable to open virtual volume HBY."},
        Broken{"page entry missing",
            [](TestBundle& b) {
                // The new volume holds no p1.bmp, so the first page to be opened cannot be read.
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}});
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"numbers entry not a picture",
            [](TestBundle& b) {
                // The entry starts with the BMP signature "BM", but nothing after it can be
                // decoded.
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1.bmp", fixture::Bmp(fixture::OutlinePage(1))}, {"p1n.bmp", "BM garbage"}});
            },
            "Page picture p1n.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry whose bytes fail their checksum",
            [](TestBundle& b) {
                // Stored as they are, so that one changed pixel still decodes: only the checksum tells.
                const std::string page = fixture::Bmp(fixture::OutlinePage(1));
                const std::string path = b.Path("Contents/Resources/hbyResources");
                // The page's bytes must appear unchanged in the file so that the search below can
                // find them.
                fixture::WriteVolume(path, {{"p1.bmp", page}, {"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}}, true);
                std::fstream volume(path, std::ios::in | std::ios::out | std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(volume), {}};
                // Finds where the page is stored by its first 64 bytes. The assertion ends the
                // case if they are not there.
                const std::size_t at = bytes.find(page.substr(0, 64));
                ASSERT_NE(at, std::string::npos);
                // Overwrites one byte at a fixed offset into the stored page. The archive's sizes
                // and stored checksum are left as they were.
                volume.seekp(std::streamoff(at + 54 + 4 * 1000));
                volume.put('\x55');
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry stating 256 MiB",
            [](TestBundle& b) {
                // Eight bytes of the volume changed: the size in the entry's header and in the directory.
                fixture::StateEntrySize(b.Path("Contents/Resources/hbyResources"), "p1.bmp", 256u << 20);
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry inflating to 256 MiB of zeros",
            [](TestBundle& b) {
                const std::string path = b.Path("Contents/Resources/hbyResources");
                fixture::WriteVolume(path, {{"p1n.bmp", fixture::Bmp(fixture::NumbersPage(1))}});
                // Adds a p1.bmp entry that inflates to 256 MiB of zeros. Under the address-space
                // cap, this must still end with the page message.
                fixture::AddZeros(path, "p1.bmp", std::uint64_t(256) << 20);
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"shipped page cut short, with a checksum of what is left",
            [](TestBundle& b) {
                // Its rows are stored bottom first: the top half of the page is missing.
                const std::string page = ShippedEntry("p1.bmp");
                // Fails the case if the shipped entry was not read, since ShippedEntry then gives
                // an empty string.
                ASSERT_GT(page.size(), 400000u);
                // Writing the half through WriteVolume gives it a correct checksum for the shorter
                // bytes, so only the picture itself can show that it is incomplete.
                fixture::WriteVolume(b.Path("Contents/Resources/hbyResources"),
                    {{"p1.bmp", page.substr(0, page.size() / 2)}, {"p1n.bmp", ShippedEntry("p1n.bmp")}});
            },
            "Page picture p1.bmp could not be read.  Please reinstall from original download."},
        Broken{"page entry in another picture format",
            [](TestBundle& b) {
                // Encodes the outline page as PNG in memory and stores it under the .bmp name, so
                // a picture in another format must be rejected like a damaged one.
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
