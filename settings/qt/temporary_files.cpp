#include "settings/qt/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// A few names are tried: a clash of random names means someone is filling the folder on purpose.
constexpr int NameTries = 8;

// The start of the names of name's temporary files: ".name.", then the writer's process id, a
// dot and a random number in hexadecimal digits, then ".tmp".
std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

bool AllOf(const std::string& text, const char* digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string::npos;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) return false;
    const std::string rest = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
    const size_t dot = rest.find('.');
    return dot != std::string::npos && AllOf(rest.substr(0, dot), "0123456789") &&
           AllOf(rest.substr(dot + 1), "0123456789abcdef");
}

// 64 bits from the kernel's random source; where it fails (never on a kernel of this century),
// the clock's nanoseconds, which no other user can read back afterwards either.
uint64_t RandomNumber() {
    uint64_t number = 0;
    if (getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000007u ^ uint64_t(now.tv_nsec);
}

std::string TemporaryName(const std::string& name) {
    char random[17];
    std::snprintf(random, sizeof random, "%016llx",
                  static_cast<unsigned long long>(RandomNumber()));
    return TemporaryPrefix(name) + std::to_string(getpid()) + "." + random + ".tmp";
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

// The errors of a file system or kernel that makes no unnamed files.
bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new file under a random name, made only where nothing lies (a planted link included).
NewFile CreateNamed(int folder, const std::string& name, mode_t mode) {
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        NewFile made{FileHandle(), TemporaryName(name)};
        made.file = FileHandle(openat(folder, made.name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!made.file.valid() && errno != EEXIST) return {};
        // Another save may have found it unheld in the moment before the lock and removed it.
        if (made.file.valid() && flock(made.file.get(), LOCK_EX) == 0 &&
            StillNamed(folder, made.name, made.file.get()))
            return made;
    }
    return {};
}

bool LinkUnnamed(int fd, int folder, const std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, older kernels let only a privileged writer link the file itself.
    return errno == ENOENT && linkat(fd, "", folder, temporary.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

NewFile CreateLockedTemporary(int folder, const std::string& name, mode_t mode, bool unnamed) {
    if (!unnamed) return CreateNamed(folder, name, mode);
    FileHandle file(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.valid() && NoUnnamedFiles(errno)) return CreateNamed(folder, name, mode);
    if (!file.valid() || flock(file.get(), LOCK_EX) != 0) return {};
    return {std::move(file), {}};
}

bool NameTemporary(int folder, const std::string& name, NewFile& made) {
    for (int attempt = 0; made.name.empty() && attempt < NameTries; ++attempt) {
        const std::string temporary = TemporaryName(name);
        if (LinkUnnamed(made.file.get(), folder, temporary))
            made.name = temporary;
        else if (errno != EEXIST)
            return false;
    }
    return !made.name.empty();
}

bool NewFileCanBeMade(int folder, const std::string& name) {
    const NewFile made = CreateLockedTemporary(folder, name, 0600);
    if (!made.name.empty()) unlinkat(folder, made.name.c_str(), 0);
    return made.file.valid();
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
