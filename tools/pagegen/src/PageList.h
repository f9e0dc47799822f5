#pragma once

#include <string>
#include <vector>

namespace pagegen {

struct PageEntry {
    std::string hexcode; // OpenMoji file name without ".svg"
    std::string name;    // short name, for people
    int groundSwatch = 0; // "ground=N": the drawing stands on a ground of swatch N
};

// Reads the page list: one "HEXCODE name [ground=N]" a line, '#' starts a comment.
std::vector<PageEntry> ReadPageList(const std::string& path);

} // namespace pagegen
