#pragma once
// Temporary folders of the tests. Each carries the id of the process that made it, so that one left
// behind by a test process that crashed or was killed is removed by the next test process.

#include <string>

// A new empty folder in the temp folder, named after `what`. Throws when none can be made.
std::string MakeTempFolder(const std::string& what);
// Removes the folder and everything in it.
void RemoveTempFolder(const std::string& path);

// A new temporary folder, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& what) : path_(MakeTempFolder(what)) {}
    ~TempFolder() { RemoveTempFolder(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
