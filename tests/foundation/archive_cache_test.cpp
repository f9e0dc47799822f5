// A virtual volume opened again while its file is unchanged reuses what was read of it; a file
// that changed in any way is read anew.

#include <gtest/gtest.h>

#include <filesystem>

#include <QTemporaryDir>

#include "classlib/classlib.h"
#include "classlib/files/ArchiveCache.h"
#include "classlib/files/ZipArchive.h"
#include "support/FixturePages.h"

using namespace classlib;
namespace fs = std::filesystem;

namespace {

class ArchiveCacheTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (fs::path(dir.path().toStdString()) / name).string(); }
    std::string Read(const std::string& volume, const std::string& entry) const
    {
        auto v = New<FolderItem>(fs::path(Path(volume)))->OpenAsVirtualVolume();
        if (!v)
            return "(no volume)";
        auto stream = v->Root()->Child(entry)->OpenAsBinaryFile(false);
        return stream ? stream->Read(stream->Length()) : "(no entry)";
    }

    QTemporaryDir dir;
};

TEST_F(ArchiveCacheTest, UnchangedFileGivesTheArchiveAlreadyRead)
{
    fixture::WriteVolume(Path("v.zip"), {{"a", "first"}});
    const auto first = OpenArchive(Path("v.zip"));
    ASSERT_TRUE(first);
    EXPECT_EQ(OpenArchive(Path("v.zip")), first);
    EXPECT_EQ(Read("v.zip", "a"), "first");
    EXPECT_EQ(Read("v.zip", "a"), "first");
}

TEST_F(ArchiveCacheTest, ChangedReplacedOrRemovedFileIsReadAnew)
{
    fixture::WriteVolume(Path("v.zip"), {{"a", "first"}});
    fixture::WriteVolume(Path("w.zip"), {{"a", "other"}});
    ASSERT_EQ(Read("v.zip", "a"), "first");

    // Rewritten in place with as many bytes.
    fixture::WriteVolume(Path("v.zip"), {{"a", "again"}});
    EXPECT_EQ(Read("v.zip", "a"), "again");

    // Another volume in between, then the first again.
    EXPECT_EQ(Read("w.zip", "a"), "other");
    EXPECT_EQ(Read("v.zip", "a"), "again");

    // Replaced by another file under the same name.
    fixture::WriteVolume(Path("new.zip"), {{"a", "moved in"}});
    fs::rename(Path("new.zip"), Path("v.zip"));
    EXPECT_EQ(Read("v.zip", "a"), "moved in");

    fs::remove(Path("v.zip"));
    EXPECT_EQ(Read("v.zip", "a"), "(no volume)");
    std::error_code ec;
    fs::create_directory(Path("v.zip"), ec);
    EXPECT_EQ(Read("v.zip", "a"), "(no volume)") << "a folder under the volume's name";
}

} // namespace
