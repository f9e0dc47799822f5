#pragma once

#include <string>

namespace pagegen {

// The OpenMoji 17.0.0 npm package, fetched with `npm pack` into a cache folder on first use and
// unpacked there. Throws std::runtime_error when it cannot be fetched or read.
class OpenMojiPackage {
public:
    explicit OpenMojiPackage(const std::string& cacheDir);

    // The colour SVG of an emoji by its hexcode, e.g. "1F43B".
    std::string ColourSvg(const std::string& hexcode) const;

    static constexpr const char* kVersion = "17.0.0";

private:
    std::string root_; // the unpacked package folder
};

std::string ReadFile(const std::string& path);

} // namespace pagegen
