#pragma once
// Page volumes damaged as a download or a disk might damage them, made at test time.

#include <cstdint>
#include <string>

namespace fixture {

// Changes the uncompressed size that the volume at `path` states for `entry`, in the entry's own
// header and in the volume's directory (eight bytes), leaving every other byte as it was.
void StateEntrySize(const std::string& path, const std::string& entry, std::uint32_t size);

// Adds to the volume at `path` (made when missing) an entry of `size` zero bytes, deflated as it is
// written: about a kilobyte in the volume for every megabyte it inflates to.
void AddZeros(const std::string& path, const std::string& entry, std::uint64_t size);

} // namespace fixture
