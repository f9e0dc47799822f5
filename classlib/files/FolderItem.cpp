/*
 * An item is either a disk path or an entry path inside a shared ZipArchive, and each method
 * branches on whether archive_ is set. Entry paths use '/' with "" as the root. Reads go through
 * Read with a size bound per kind of file: text and binary opens pass their own constants.
 * DefaultFolder and GetApplicationBundleResources derive folders from the running program's path.
 */
#include "classlib/files/FolderItem.h"

#include "classlib/core/Services.h"
#include "classlib/files/ArchiveCache.h"
#include "classlib/files/DiskFile.h"
#include "classlib/files/Streams.h"
#include "classlib/files/VirtualVolume.h"
#include "classlib/files/ZipArchive.h"

namespace classlib {

namespace fs = std::filesystem;

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

FolderItem::FolderItem(std::shared_ptr<ZipArchive> archive, std::string entryPath)
    : archive_(std::move(archive)), entryPath_(std::move(entryPath))
{
}

std::string FolderItem::Name() const
{
    // The part after the last '/': "a/b" gives "b", and the root "" gives "".
    if (archive_) {
        auto slash = entryPath_.rfind('/');
        return slash == std::string::npos ? entryPath_ : entryPath_.substr(slash + 1);
    }
    return path_.filename().string();
}

// For an archive item this is the entry path inside the archive, not a disk path.
std::string FolderItem::NativePath() const { return archive_ ? entryPath_ : path_.string(); }

bool FolderItem::Exists() const
{
    if (archive_)
        return archive_->HasFile(entryPath_) || archive_->HasFolder(entryPath_);
    // The error_code overload turns a failing check into false instead of an exception.
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool FolderItem::Directory() const
{
    if (archive_)
        return archive_->HasFolder(entryPath_);
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

Ref<FolderItem> FolderItem::Child(const std::string& name) const
{
    // Only one plain path component is accepted, so a child never steps up or across levels. The
    // child itself need not exist.
    if (!Directory() || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return nullptr;
    if (archive_)
        return New<FolderItem>(archive_, entryPath_.empty() ? name : entryPath_ + "/" + name);
    return New<FolderItem>(path_ / name);
}

Ref<FolderItem> FolderItem::Parent() const
{
    if (archive_) {
        if (entryPath_.empty())
            return nullptr;
        auto slash = entryPath_.rfind('/');
        // "a/b" gives "a", and "a" gives the root "".
        return New<FolderItem>(archive_, slash == std::string::npos ? std::string() : entryPath_.substr(0, slash));
    }
    const fs::path parent = path_.parent_path();
    // parent_path of a root such as "/" is itself, and of a bare relative name is empty; both end
    // the climb.
    if (parent.empty() || parent == path_)
        return nullptr;
    return New<FolderItem>(parent);
}

Ref<VirtualVolume> FolderItem::OpenAsVirtualVolume() const
{
    // An archive nested inside an archive is not opened.
    if (archive_)
        return nullptr;
    // May hand back the same archive object as an earlier open of the unchanged file.
    auto archive = OpenArchive(path_.string());
    if (!archive)
        return nullptr;
    return New<VirtualVolume>(std::move(archive));
}

Ref<BinaryStream> FolderItem::OpenAsBinaryFile(bool write) const
{
    if (write)
        return nullptr; // nothing in this program writes files
    auto bytes = Read(kLargestBinaryFile);
    if (!bytes)
        return nullptr;
    return New<BinaryStream>(std::move(*bytes));
}

Ref<TextInputStream> FolderItem::OpenAsTextFile() const
{
    auto bytes = Read(kLargestTextFile);
    if (!bytes)
        return nullptr;
    return New<TextInputStream>(std::move(*bytes));
}

std::optional<std::string> FolderItem::Read(std::uint64_t largest) const
{
    return archive_ ? archive_->ReadFile(entryPath_, largest) : ReadRegularFile(path_, largest);
}

std::optional<fs::path> FolderItem::DiskPath() const
{
    if (archive_)
        return std::nullopt;
    return path_;
}

Ref<FolderItem> DefaultFolder()
{
    // <folder>/Hueberry.app/Contents/<bin>/program: four levels up from the program.
    fs::path p = fs::absolute(fs::path(Services().executablePath)).lexically_normal();
    // Four parent steps: /x/A.app/Contents/bin/program becomes /x.
    for (int i = 0; i < 4; ++i)
        p = p.parent_path();
    if (p.empty())
        return nullptr;
    return New<FolderItem>(p);
}

Ref<FolderItem> GetFolderItem(const std::string& name, int pathType)
{
    // Any nonzero type takes the name as a path as it stands.
    if (pathType != 0)
        return New<FolderItem>(fs::path(name));
    auto folder = DefaultFolder();
    if (!folder)
        return nullptr;
    // Nil unless the default folder is an existing directory and the name is a single component.
    return folder->Child(name);
}

Ref<FolderItem> GetApplicationBundleResources()
{
    fs::path exe = fs::absolute(fs::path(Services().executablePath)).lexically_normal();
    // Two steps up from Contents/bin/program, then down into Resources.
    fs::path resources = exe.parent_path().parent_path() / "Resources";
    std::error_code ec;
    if (!fs::is_directory(resources, ec))
        return nullptr;
    return New<FolderItem>(resources);
}

} // namespace classlib
