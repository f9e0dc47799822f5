/*
 * Reads the page list into entries of hexcode, a name made of the remaining words, and an optional
 * ground swatch. Blank and comment-only lines are skipped. A line with a hexcode but no name
 * throws, naming the file and line.
 */
#include "PageList.h"

#include "OpenMojiPackage.h"

#include <sstream>
#include <stdexcept>

namespace pagegen {

std::vector<PageEntry> ReadPageList(const std::string& path)
{
    std::istringstream in(ReadFile(path));
    std::vector<PageEntry> pages;
    std::string line;
    // number counts every physical line, blank and comment lines included, so the error message
    // points at the real line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        PageEntry entry;
        if (!(fields >> entry.hexcode))
            continue;
        std::string word;
        // Example: "ABC sun hat ground=3" gives hexcode "ABC", name "sun hat" and ground 3. If
        // ground= appears twice, the last one wins, and std::stoi throws on a value that is not a
        // number.
        while (fields >> word) {
            if (word.rfind("ground=", 0) == 0)
                entry.groundSwatch = std::stoi(word.substr(7));
            else
                entry.name += (entry.name.empty() ? "" : " ") + word;
        }
        if (entry.name.empty())
            throw std::runtime_error(path + ":" + std::to_string(number) + ": page has no name");
        pages.push_back(entry);
    }
    return pages;
}

} // namespace pagegen
