// The settings file on a POSIX file system: links followed by hand, reads that cannot block, and
// replacement by write, fsync and rename in the target's own folder.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "settings/ini_text.h"
#include "settings/qt/file_store.h"

namespace {

// More links than this in a row is a loop.
constexpr int MaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a chain of symbolic links ends; nothing for a loop or an unreadable link.
std::optional<std::string> FollowLinks(std::string path) {
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
        if (length <= 0 || size_t(length) >= sizeof buffer) return std::nullopt;
        const std::string link(buffer, size_t(length));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    return std::nullopt;
}

bool Allowed(const std::string& path, int what) {
    return faccessat(AT_FDCWD, path.c_str(), what, AT_EACCESS) == 0;
}

bool FolderWritable(const std::string& path) {
    return Allowed(FolderOf(path), W_OK | X_OK);
}

// The whole content of an open regular file, read until its end, or nothing when it holds more
// than MaxSettingsFileSize bytes or a read fails.
std::optional<std::string> ReadBounded(int fd) {
    std::string text(MaxSettingsFileSize + 1, '\0');
    size_t used = 0;
    while (used < text.size()) {
        const ssize_t got = read(fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        used += size_t(got);
    }
    if (used > MaxSettingsFileSize) return std::nullopt;
    text.resize(used);
    return text;
}

// The text of the regular file at path; nothing for any other kind of file or a failure.
std::optional<std::string> ReadRegularFile(const std::string& path, struct stat& st) {
    // Non-blocking: should a FIFO take the file's place between the look and the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= MaxSettingsFileSize)
        text = ReadBounded(fd);
    close(fd);
    if (text && IniForeignEncoding(*text)) text.reset();
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(size_t(put));
    }
    return true;
}

// The start of the names of target's temporary files: ".name.", then the writer's process id.
std::string TemporaryPrefix(const std::string& target) {
    return "." + NameOf(target) + ".";
}

// The process id in a temporary file's name ".name.PID.N.tmp"; 0 for any other name.
pid_t WriterOf(const std::string& entry, const std::string& prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) return 0;
    const std::string rest = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot > 9) return 0;
    if (rest.find_first_not_of("0123456789") != dot) return 0;
    if (rest.find_first_not_of("0123456789", dot + 1) != std::string::npos) return 0;
    return pid_t(std::stol(rest.substr(0, dot)));
}

// Removes the temporary files that writers killed during a save left beside target.
void RemoveStaleTemporaries(const std::string& target) {
    DIR* folder = opendir(FolderOf(target).c_str());
    if (!folder) return;
    const std::string prefix = TemporaryPrefix(target);
    while (const dirent* entry = readdir(folder)) {
        const pid_t writer = WriterOf(entry->d_name, prefix);
        if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

// A new file beside target that no one else uses; -1 when none can be made.
int CreateTemporary(const std::string& target, mode_t mode, std::string& path) {
    const std::string stem =
        FolderOf(target) + "/" + TemporaryPrefix(target) + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = stem + std::to_string(attempt) + ".tmp";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the old one's owner where allowed (root may; a user may keep a group of
// theirs; otherwise it is the writer's own, as any new file), then the old mode, which a change
// of owner may have cut.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    [[maybe_unused]] const bool owned =
        fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, uid_t(-1), old.st_gid) == 0;
    return fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncFolder(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

SettingsFileState InspectSettingsFile(const std::string& path) {
    SettingsFileState state;
    const auto target = FollowLinks(path);
    state.target = target.value_or(path);
    struct stat st;
    if (!target || lstat(target->c_str(), &st) != 0) {
        state.exists = !target || errno != ENOENT;
        state.replaceable = !state.exists && FolderWritable(state.target);
        return state;
    }
    state.exists = true;
    if (!S_ISREG(st.st_mode)) return state;
    state.text = ReadRegularFile(*target, st);
    // A second name (hard link) would be split off by a rename.
    state.replaceable =
        state.text && st.st_nlink == 1 && Allowed(*target, W_OK) && FolderWritable(*target);
    return state;
}

bool ReplaceFileAtomically(const std::string& target, std::string_view text) {
    struct stat old;
    const bool hadOld = stat(target.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) return false;
    RemoveStaleTemporaries(target);
    std::string temporary;
    const int fd = CreateTemporary(target, hadOld ? 0600 : 0666, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && (!hadOld || KeepOwnerAndMode(fd, old)) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target);
    return true;
}
