#include "core/qt/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string_view>

namespace {

// The kernel marks the path of an executable removed since it started.
constexpr std::string_view Removed = " (deleted)";

}  // namespace

std::string ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer || buffer[0] != '/') return {};
    std::string path(buffer, size_t(length));
    struct stat st;
    if (path.ends_with(Removed) && lstat(path.c_str(), &st) != 0)
        path.resize(path.size() - Removed.size());
    return path;
}
