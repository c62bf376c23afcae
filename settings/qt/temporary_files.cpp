#include "settings/qt/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The start of the names of name's temporary files: ".name.", then the writer's process id and
// a number, then ".tmp".
std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) return false;
    const std::string rest = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
    const size_t dot = rest.find('.');
    return dot != 0 && dot != std::string::npos && rest.find_first_not_of("0123456789") == dot &&
           rest.find_first_not_of("0123456789", dot + 1) == std::string::npos &&
           dot + 1 < rest.size();
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the file open as fd still lies at name inside folder.
bool StillNamed(int folder, const std::string& name, int fd) {
    struct stat opened, named;
    return fstat(fd, &opened) == 0 &&
           fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(opened, named);
}

// Removes one temporary file when its lock can be had: no writer holds it.
void RemoveIfUnheld(int folder, const std::string& entry) {
    const FileHandle file(
        openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
    if (StillNamed(folder, entry, file.get())) unlinkat(folder, entry.c_str(), 0);
}

}  // namespace

FileHandle CreateLockedTemporary(int folder, const std::string& name, mode_t mode,
                                 std::string& temporaryName) {
    const std::string stem = TemporaryPrefix(name) + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = stem + std::to_string(attempt) + ".tmp";
        FileHandle file(openat(folder, temporaryName.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid() && errno != EEXIST) return {};
        if (!file.valid()) continue;
        // Another save may have found it unheld in the moment before the lock and removed it.
        if (flock(file.get(), LOCK_EX) == 0 && StillNamed(folder, temporaryName, file.get()))
            return file;
    }
    return {};
}

void RemoveUnheldTemporaries(int folder, const std::string& name) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = readdir(entries))
        if (IsTemporaryOf(entry->d_name, prefix)) RemoveIfUnheld(folder, entry->d_name);
    closedir(entries);
}
