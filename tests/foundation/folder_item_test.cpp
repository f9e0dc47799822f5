#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include "classlib/classlib.h"

using namespace classlib;
namespace fs = std::filesystem;

class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Path("Hueberry.app/Contents/Linux"));
        fs::create_directories(Path("Hueberry.app/Contents/Resources"));
        std::ofstream(Path("Hueberry.app/Contents/Resources/a.txt")) << "caf\xe9"; // Latin-1
        std::ofstream(Path("Hueberry.app/Contents/Resources/b.txt")) << "café";   // UTF-8
        Services().executablePath = Path("Hueberry.app/Contents/Linux/hueberry");
    }
    std::string Path(const std::string& rel) const { return (fs::path(dir.path().toStdString()) / rel).string(); }

    ScopedServices scoped;
    QTemporaryDir dir;
};

TEST_F(FolderItemTest, DefaultFolderHoldsTheBundleWhateverTheWorkingDirectory)
{
    fs::current_path("/");
    auto bundle = GetFolderItem("Hueberry.app", 0);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Exists());
    EXPECT_EQ(fs::path(bundle->NativePath()), fs::path(Path("Hueberry.app")));
}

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
    EXPECT_EQ(resources->Child("a.txt")->OpenAsTextFile()->ReadAll(), "café");
    EXPECT_EQ(resources->Child("b.txt")->OpenAsTextFile()->ReadAll(), "café");
    EXPECT_EQ(resources->Child("c.txt")->OpenAsTextFile(), nullptr);
    EXPECT_EQ(resources->OpenAsTextFile(), nullptr); // a folder
}

TEST_F(FolderItemTest, VolumeOpensOnlyFromAnArchive)
{
    auto resources = GetApplicationBundleResources();
    EXPECT_EQ(resources->Child("a.txt")->OpenAsVirtualVolume(), nullptr);
    EXPECT_EQ(resources->Child("none.zip")->OpenAsVirtualVolume(), nullptr);
    EXPECT_EQ(resources->OpenAsVirtualVolume(), nullptr);
}

TEST_F(FolderItemTest, BinaryStreamReadsWhatIsThere)
{
    auto s = GetApplicationBundleResources()->Child("b.txt")->OpenAsBinaryFile(false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Length(), 5);
    EXPECT_EQ(s->Read(3), "caf");
    EXPECT_EQ(s->Read(100), "\xc3\xa9");
    EXPECT_EQ(s->Read(1), "");
}
