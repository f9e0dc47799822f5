#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pagegen {

// Writes a ZIP archive of named entries, deflated, every entry dated 2000-01-01 00:00 so that
// the same entries always give the same bytes. Throws std::runtime_error on failure.
void WriteVolume(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace pagegen
