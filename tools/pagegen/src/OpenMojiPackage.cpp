/*
 * Fetches the package tarball into a cache folder with npm, then unpacks some of it with tar,
 * running both through the shell. When the unpacked colour SVG folder already exists, construction
 * does nothing more. ColourSvg and ReadFile read whole files as bytes and throw std::runtime_error
 * when a file cannot be opened.
 */
#include "OpenMojiPackage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pagegen {

namespace fs = std::filesystem;

namespace {

void Run(const std::string& command)
{
    // Any non-zero status from the shell is treated as failure, and the exception carries the
    // command text.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("command failed: " + command);
}

// Single quotes keep paths with spaces together as one shell word.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

} // namespace

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

OpenMojiPackage::OpenMojiPackage(const std::string& cacheDir)
{
    const fs::path cache(cacheDir);
    const fs::path tarball = cache / (std::string("openmoji-") + kVersion + ".tgz");
    const fs::path unpacked = cache / (std::string("openmoji-") + kVersion);
    root_ = (unpacked / "package").string();
    // A cache whose SVG folder exists is used as it is, with no fetch.
    if (fs::exists(unpacked / "package" / "color" / "svg"))
        return;
    fs::create_directories(cache);
    // The tarball stays in the cache, so a missing unpacked folder is rebuilt without fetching
    // again.
    if (!fs::exists(tarball))
        Run("npm pack --silent openmoji@" + std::string(kVersion) + " --pack-destination " + Quoted(cache) + " >/dev/null");
    fs::create_directories(unpacked);
    // Only the colour SVGs, the licence text and package.json are extracted.
    Run("tar -xzf " + Quoted(tarball) + " -C " + Quoted(unpacked) + " package/color/svg package/LICENSE.txt package/package.json");
}

std::string OpenMojiPackage::ColourSvg(const std::string& hexcode) const
{
    // The hexcode must match a file name exactly: "1F43B" reads color/svg/1F43B.svg under the
    // package folder.
    return ReadFile(root_ + "/color/svg/" + hexcode + ".svg");
}

} // namespace pagegen
