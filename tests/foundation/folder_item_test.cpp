/*
 * Exercises FolderItem and the openers over a bundle built in a temporary folder. SetUp makes the
 * bundle's Linux and Resources folders and two text files in different encodings. It also points
 * the services' executable path inside the bundle, so GetFolderItem and
 * GetApplicationBundleResources resolve against it. The parameterised suites run each opener
 * against a FIFO, a link to one, and sparse files past each kind's size limit, and check that
 * nothing blocks or fills memory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include <QTemporaryDir>

#include "classlib/audio/SoundDecoder.h"
#include "classlib/classlib.h"
#include "classlib/picture/ImageDecode.h"
#include "classlib/testing/TestServices.h"
#include "support/MemoryProbe.h"

using namespace classlib;
namespace fs = std::filesystem;

class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Path("Hueberry.app/Contents/Linux"));
        fs::create_directories(Path("Hueberry.app/Contents/Resources"));
        // a.txt holds é as the single byte 0xE9, which is not valid UTF-8. b.txt holds it as the
        // two bytes C3 A9, which makes that file 5 bytes long.
        std::ofstream(Path("Hueberry.app/Contents/Resources/a.txt")) << "caf\xe9"; // Latin-1
        std::ofstream(Path("Hueberry.app/Contents/Resources/b.txt")) << "café";   // UTF-8
        Services().executablePath = Path("Hueberry.app/Contents/Linux/hueberry");
    }
    // Maps a path relative to the temporary folder to an absolute one; every bundle path in these
    // tests goes through it.
    std::string Path(const std::string& rel) const { return (fs::path(dir.path().toStdString()) / rel).string(); }

    ScopedServices scoped;
    QTemporaryDir dir;
};

TEST_F(FolderItemTest, DefaultFolderHoldsTheBundleWhateverTheWorkingDirectory)
{
    // Changing to the root shows that the default folder comes from the executable path set in
    // SetUp (the folder holding the bundle), not from the working directory. The change of
    // directory stays for the rest of the process.
    fs::current_path("/");
    auto bundle = GetFolderItem("Hueberry.app", 0);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Exists());
    EXPECT_EQ(fs::path(bundle->NativePath()), fs::path(Path("Hueberry.app")));
}

// Child yields an item whenever the parent is an existing folder, even for a name that does not
// exist. It yields nullptr when the parent is a missing item or a plain file. GetFolderItem
// likewise returns an item for the missing Other.app.
TEST_F(FolderItemTest, ChildOfAFolderAlwaysAnItemChildOfAnythingElseNil)
{
    auto contents = GetFolderItem("Hueberry.app")->Child("Contents");
    ASSERT_TRUE(contents);
    auto missing = contents->Child("NoSuchFolder");
    ASSERT_TRUE(missing); // an item for a name that does not exist
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->Child("x"), nullptr); // not an existing folder: nil
    auto file = contents->Child("Resources")->Child("a.txt");
    EXPECT_EQ(file->Child("x"), nullptr);
    EXPECT_EQ(GetFolderItem("Other.app")->Child("Contents"), nullptr);
}

TEST_F(FolderItemTest, TextIsReadAsUtf8OrElseLatin1)
{
    auto resources = GetApplicationBundleResources();
    ASSERT_TRUE(resources);
    // a.txt fails to decode as UTF-8 and is read as Latin-1, so both files give the same UTF-8
    // string. A missing file and a folder give no stream.
    EXPECT_EQ(resources->Child("a.txt")->OpenAsTextFile()->ReadAll(), "café");
    EXPECT_EQ(resources->Child("b.txt")->OpenAsTextFile()->ReadAll(), "café");
    EXPECT_EQ(resources->Child("c.txt")->OpenAsTextFile(), nullptr);
    EXPECT_EQ(resources->OpenAsTextFile(), nullptr); // a folder
}

TEST_F(FolderItemTest, VolumeOpensOnlyFromAnArchive)
{
    auto resources = GetApplicationBundleResources();
    // Neither a text file, a missing name nor a folder opens as a volume.
    EXPECT_EQ(resources->Child("a.txt")->OpenAsVirtualVolume(), nullptr);
    EXPECT_EQ(resources->Child("none.zip")->OpenAsVirtualVolume(), nullptr);
    EXPECT_EQ(resources->OpenAsVirtualVolume(), nullptr);
}

TEST_F(FolderItemTest, BinaryStreamReadsWhatIsThere)
{
    auto s = GetApplicationBundleResources()->Child("b.txt")->OpenAsBinaryFile(false);
    ASSERT_TRUE(s);
    // The 5 bytes are 'caf' and the two bytes of é. A read past the end returns only what is left,
    // and a read at the end returns an empty string.
    EXPECT_EQ(s->Length(), 5);
    EXPECT_EQ(s->Read(3), "caf");
    EXPECT_EQ(s->Read(100), "\xc3\xa9");
    EXPECT_EQ(s->Read(1), "");
}

// What is opened of the bundle: regular files only, and none far larger than its kind can be.
namespace {

using Opener = std::function<bool(const Ref<FolderItem>&)>; // true when the item opened

// One way of opening an item, named for the test output. largest is the greatest size that kind
// may read whole; it is 0 for the volume, which the size test skips.
struct OpenKind {
    const char* what;
    Opener open;
    std::uint64_t largest; // for the kinds read whole
};

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
// A help text is at most 32 KiB.
constexpr std::uint64_t kLargestText = 32 * 1024;

// The volume must stay last, because the read-whole suite takes only the first four entries. The
// picture limit works out to 67,108,864 + 1,048,576 = 68,157,440 bytes.
const OpenKind kKinds[] = {
    {"text", [](const Ref<FolderItem>& f) { return bool(f->OpenAsTextFile()); }, kLargestText},
    // A picture file: 4096 x 4096 pixels of 4 bytes, and 1 MiB for its headers and palette.
    {"picture", [](const Ref<FolderItem>& f) { return bool(OpenAsPicture(f)); }, 4096 * 4096 * 4 + kMiB},
    {"binary", [](const Ref<FolderItem>& f) { return bool(f->OpenAsBinaryFile(false)); }, 4 * kMiB},
    {"sound", [](const Ref<FolderItem>& f) { return bool(OpenAsSound(f)); }, 16 * kMiB},
    {"volume", [](const Ref<FolderItem>& f) { return bool(f->OpenAsVirtualVolume()); }, 0}, // last: not read whole
};

// Lets gtest print a parameter by its name rather than by its bytes.
void PrintTo(const OpenKind& k, std::ostream* out) { *out << k.what; }

class FolderItemKinds : public FolderItemTest, public ::testing::WithParamInterface<OpenKind> {
protected:
    Ref<FolderItem> Item(const std::string& name) { return GetApplicationBundleResources()->Child(name); }

    // Opens the item; should the open wait (on a FIFO), its writing end is opened and closed after
    // two seconds to release it, so that the test fails rather than hangs.
    bool OpenWithoutWaiting(const std::string& name, bool& waited)
    {
        // The open runs on its own thread, so a blocking open cannot stall the test. The lambda
        // captures name by reference, which holds because get() below waits for it before this
        // function returns.
        auto opening = std::async(std::launch::async, [&] { return GetParam().open(Item(name)); });
        waited = opening.wait_for(std::chrono::seconds(2)) == std::future_status::timeout;
        if (waited) {
            // With O_NONBLOCK, opening a FIFO for writing succeeds only while some reader, such as
            // a stuck open, has it open; otherwise it fails and nothing is closed. Opening and
            // then closing the write end lets the stuck open return.
            const int writer = ::open(Path("Hueberry.app/Contents/Resources/" + name).c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        // Blocks until the open returns and rethrows anything the opener threw.
        return opening.get();
    }
};

TEST_P(FolderItemKinds, AFifoIsNotOpenedNorWaitedOn)
{
    const std::string resources = Path("Hueberry.app/Contents/Resources/");
    // The link checks that the item's kind is judged after following the link, not from the link
    // itself.
    ASSERT_EQ(mkfifo((resources + "fifo").c_str(), 0600), 0);
    fs::create_symlink(resources + "fifo", resources + "link-to-fifo");
    for (const char* name : {"fifo", "link-to-fifo"}) {
        bool waited = false;
        EXPECT_FALSE(OpenWithoutWaiting(name, waited)) << name;
        EXPECT_FALSE(waited) << name;
    }
}

using FolderItemReadWhole = FolderItemKinds;

TEST_P(FolderItemReadWhole, AFileLargerThanItsKindCanBeIsNotRead)
{
    // Sparse files: they take no disk space, but reading one would take its size in memory.
    const std::string resources = Path("Hueberry.app/Contents/Resources/");
    // There are two sizes: one byte past the kind's limit (32,769 bytes for text), and 2 GiB.
    for (std::uint64_t size : {GetParam().largest + 1, std::uint64_t(2) << 30}) {
        // Creating the file empty, or emptying it after the previous round, means each resize
        // starts from a zero-length file.
        std::ofstream(resources + "large").close();
        fs::resize_file(resources + "large", size);
        bool opened = true;
        // The growth reported around the open must stay under 20, far below either size, so the
        // file must be judged by its size rather than read.
        EXPECT_LT(PeakGrowthMB([&] { opened = GetParam().open(Item("large")); }), 20) << size;
        EXPECT_FALSE(opened) << size;
    }
}

auto KindName = [](const auto& info) { return std::string(info.param.what); };
INSTANTIATE_TEST_SUITE_P(All, FolderItemKinds, ::testing::ValuesIn(kKinds), KindName);
// Both suites use the prefix All. The read-whole suite takes kKinds up to, but not including, the
// volume.
INSTANTIATE_TEST_SUITE_P(All, FolderItemReadWhole, ::testing::ValuesIn(kKinds, kKinds + 4), KindName);

// The text limit is inclusive: 32,768 bytes are read whole, where one byte more was refused above.
// A link to a regular file opens normally, unlike a link to a FIFO.
TEST_F(FolderItemTest, TextUpToItsLimitIsReadAndThroughALink)
{
    const std::string resources = Path("Hueberry.app/Contents/Resources/");
    std::ofstream(resources + "full.txt") << std::string(kLargestText, 'a');
    fs::create_symlink(resources + "b.txt", resources + "link.txt");
    auto folder = GetApplicationBundleResources();
    auto full = folder->Child("full.txt")->OpenAsTextFile();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->ReadAll().size(), kLargestText);
    auto linked = folder->Child("link.txt")->OpenAsTextFile();
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->ReadAll(), "café");
}

} // namespace
