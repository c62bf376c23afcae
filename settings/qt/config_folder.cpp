#include "settings/qt/config_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFromPasswordDatabase() {
    // sysconf gives -1 when the system states no limit, hence the fixed size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

std::string HomeFolder() {
    const std::string home = AbsoluteVariable("HOME");
    return home.empty() ? HomeFromPasswordDatabase() : home;
}

}  // namespace

std::string ConfigFolder() {
    const std::string configured = AbsoluteVariable("XDG_CONFIG_HOME");
    if (!configured.empty()) return configured;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return (home == "/" ? std::string() : home) + "/.config";
}
