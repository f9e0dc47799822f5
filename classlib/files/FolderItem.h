#pragma once
// Items of the file system and of virtual volumes (read-only archives that open as a folder tree).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "classlib/core/Ref.h"

namespace classlib {

class BinaryStream;
class TextInputStream;
class VirtualVolume;
class ZipArchive;

// Each kind of file has a bound on its size, far beyond any real one (text and binary files below,
// pictures: kLargestPictureFile, sounds: audio::kLargestSoundFile); a larger file is refused before
// its bytes are read and behaves as one that cannot be read. Pictures and sounds are opened from an
// item by OpenAsPicture (picture/Picture.h) and OpenAsSound (audio/Sound.h).

// Text files are the help texts, of about a kilobyte each. A text is shown whole in a text area,
// whose layout takes time that grows with the square of a line's length and memory that grows
// with the number of lines: at 32 KiB, a text of one unbroken line or of nothing but line breaks
// still opens in about a tenth of a second and takes a few tens of megabytes.
inline constexpr std::uint64_t kLargestTextFile = std::uint64_t(32) << 10;

// Binary files are the page volume's entries: BMP pictures of 800 x 600 pixels, at most 1.9 MB
// uncompressed at 32 bits with their headers. Twice that leaves room for a picture somewhat
// larger than the page, of which the page keeps the top-left 800 x 600 pixels.
inline constexpr std::uint64_t kLargestBinaryFile = std::uint64_t(4) << 20;

// Only regular files are opened (symbolic links to them included): anything else in a file's place
// behaves as a file that cannot be read.
class FolderItem {
public:
    explicit FolderItem(std::filesystem::path path);
    FolderItem(std::shared_ptr<ZipArchive> archive, std::string entryPath);

    std::string Name() const;
    std::string NativePath() const;
    bool Exists() const;
    bool Directory() const;

    // Child of an existing folder: an item for any name, existing or not. Of anything else: nil.
    Ref<FolderItem> Child(const std::string& name) const;
    // The containing folder, or nil at the top.
    Ref<FolderItem> Parent() const;

    // Each gives nil when the item cannot be opened as that.
    Ref<VirtualVolume> OpenAsVirtualVolume() const;
    Ref<BinaryStream> OpenAsBinaryFile(bool write = false) const;
    Ref<TextInputStream> OpenAsTextFile() const;

    // The item's bytes, when it is a file of at most `largest` bytes that can be read.
    std::optional<std::string> Read(std::uint64_t largest) const;
    // Where the item lies on disk; nothing for an item of a virtual volume.
    std::optional<std::filesystem::path> DiskPath() const;

private:

    std::filesystem::path path_;             // on disk, when archive_ is null
    std::shared_ptr<ZipArchive> archive_;    // inside a virtual volume
    std::string entryPath_;                  // "" is the volume's root; folders end without '/'
};

// The default folder for bare names: the folder that holds the application bundle, found from the
// running program's own path (never the working directory).
Ref<FolderItem> DefaultFolder();
// An item by name; path type 0 is a bare name in the default folder. Nil when not resolvable.
Ref<FolderItem> GetFolderItem(const std::string& name, int pathType = 0);
// The bundle's Contents/Resources folder, or nil.
Ref<FolderItem> GetApplicationBundleResources();

} // namespace classlib
