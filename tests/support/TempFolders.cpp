/*
 * Names each temporary folder "hueberry-test-<pid>-<what>-XXXXXX" and lets mkdtemp make the six
 * X's unique and create the folder. The first MakeTempFolder call in a process also sweeps, once,
 * the folders whose pid matches no running process.
 */
#include "TempFolders.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "hueberry-test-";

// Signal 0 sends nothing. Only ESRCH counts as gone, so a live process owned by someone else
// (EPERM) keeps its folders.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the folders of test processes that no longer run: "hueberry-test-<pid>-...".
void RemoveLeftovers()
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), &end, 10);
        // The pid must be followed by '-', so a name like "hueberry-test-12x" is skipped, and this
        // process's own folders are never swept.
        if (pid > 0 && end && *end == '-' && pid != ::getpid() && ProcessIsGone(pid_t(pid)))
            fs::remove_all(entry.path(), ec);
    }
}

} // namespace

std::string MakeTempFolder(const std::string& what)
{
    static std::once_flag swept;
    std::call_once(swept, RemoveLeftovers);
    std::string pattern =
        (fs::temp_directory_path() / (kPrefix + std::to_string(::getpid()) + "-" + what + "-XXXXXX")).string();
    // mkdtemp writes the unique suffix into pattern's buffer in place.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

void RemoveTempFolder(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}
