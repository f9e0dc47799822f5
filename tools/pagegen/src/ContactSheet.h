#pragma once

#include "PageBuilder.h"
#include "PageList.h"

#include <string>
#include <vector>

namespace pagegen {

// One PNG showing every page, numbered outline beside the page coloured as suggested.
void SaveContactSheet(const std::vector<Page>& pages, const std::vector<PageEntry>& names, const std::string& path);

// A few pages for the README: numbered outlines in the top row, coloured pages beneath.
void SaveSample(const std::vector<Page>& pages, const std::vector<int>& pageNumbers, const std::string& path);

} // namespace pagegen
