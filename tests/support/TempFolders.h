#pragma once
// Temporary folders of the tests. Each carries the id of the process that made it, so that one left
// behind by a test process that crashed or was killed is removed by the next test process.

#include <string>

// A new empty folder in the temp folder, named after `what`. Throws when none can be made.
std::string MakeTempFolder(const std::string& what);
// Removes the folder and everything in it.
void RemoveTempFolder(const std::string& path);
