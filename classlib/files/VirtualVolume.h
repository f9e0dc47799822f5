#pragma once

#include <memory>

#include "classlib/core/Ref.h"
#include "classlib/files/FolderItem.h"

namespace classlib {

// A read-only archive file opened as a folder tree.
class VirtualVolume {
public:
    explicit VirtualVolume(std::shared_ptr<ZipArchive> archive) : archive_(std::move(archive)) {}
    Ref<FolderItem> Root() const { return New<FolderItem>(archive_, std::string()); }

private:
    std::shared_ptr<ZipArchive> archive_;
};

} // namespace classlib
