#include "settings/qt/path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/qt/path_parts.h"

namespace {

// More links than this in one walk is a loop, as the kernel counts.
constexpr int MaxLinks = 40;

// O_PATH needs no read permission on the folder, but the handle serves only as a starting point,
// not for fsync. O_NOFOLLOW makes the open fail if a link takes the folder's place after it was
// looked at.
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// "/a//./b/" gives "a" and "b". A ".." stays and is opened like any other name, giving the parent
// of the folder actually reached.
std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() && name != ".") names.emplace_back(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

std::optional<std::string> LinkText(int folder, const std::string& name) {
    char buffer[PATH_MAX];
    const ssize_t length = readlinkat(folder, name.c_str(), buffer, sizeof buffer);
    // readlinkat cuts a long text silently, so a full buffer counts as a failure.
    if (length <= 0 || size_t(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, size_t(length));
}

struct Walk {
    int linksLeft = MaxLinks;
    int error = 0;

    FileHandle Fail(int why) {
        error = why;
        return {};
    }

    // The folder a path names, from the folder 'from' (an absolute path starts at the root).
    FileHandle OpenFolder(int from, std::string_view path) {
        const bool absolute = path.starts_with('/');
        FileHandle folder(absolute ? open("/", FolderFlags) : openat(from, ".", FolderFlags));
        if (!folder.valid()) return Fail(errno);
        for (const std::string& name : NamesOf(path)) {
            folder = Enter(folder.get(), name);
            if (!folder.valid()) return {};
        }
        return folder;
    }

    // The folder an absolute path names, each missing folder on the way made (mode 0700) inside
    // the one opened before it; a link on the way is followed under the rule, and nothing is
    // made inside the folders its text names.
    FileHandle MakeFolder(std::string_view path) {
        FileHandle folder(open("/", FolderFlags));
        if (!folder.valid()) return Fail(errno);
        for (const std::string& name : NamesOf(path)) {
            if (mkdirat(folder.get(), name.c_str(), 0700) == 0) SyncFolder(folder.get());
            folder = Enter(folder.get(), name);
            if (!folder.valid()) return {};
        }
        return folder;
    }

    // The folder name inside folder, a link to one followed under the rule.
    FileHandle Enter(int folder, const std::string& name) {
        struct stat entry;
        if (fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return Fail(errno);
        if (!S_ISLNK(entry.st_mode)) {
            FileHandle inner(openat(folder, name.c_str(), FolderFlags));
            return inner.valid() ? std::move(inner) : Fail(errno);
        }
        const std::optional<std::string> target = Follow(folder, name, entry);
        // A relative target starts at the folder holding the link, not where the walk began.
        return target ? OpenFolder(folder, *target) : FileHandle();
    }

    // The text of the link name inside folder, when the rule lets it be followed.
    std::optional<std::string> Follow(int folder, const std::string& name,
                                      const struct stat& link) {
        struct stat info;
        // The 40th link is still followed; the 41st takes linksLeft to -1 and gives ELOOP. Success
        // resets error to 0.
        error = fstat(folder, &info) != 0    ? errno
                : !MayFollowLink(info, link) ? EACCES
                : --linksLeft < 0            ? ELOOP
                                             : 0;
        std::optional<std::string> target;
        if (!error) target = LinkText(folder, name);
        if (!error && !target) error = EINVAL;
        return target;
    }
};

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) close(fd_);
}

int FileHandle::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// In a folder like /tmp (mode 1777), where anyone may place a link, only links of the current user
// or the folder's owner are followed.
bool MayFollowLink(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

void SyncFolder(int folder) {
    const FileHandle opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.valid()) fsync(opened.get());
}

void MakeFolderOf(const std::string& path) {
    if (path.starts_with('/')) Walk().MakeFolder(FolderOf(path));
}

WalkedPath WalkPath(const std::string& path) {
    WalkedPath walked;
    Walk walk;
    walked.folder = walk.OpenFolder(AT_FDCWD, FolderOf(path));
    walked.name = NameOf(path);
    while (walked.folder.valid()) {
        const int folder = walked.folder.get();
        if (fstat(folder, &walked.folderInfo) != 0) break;
        if (fstatat(folder, walked.name.c_str(), &walked.entry, AT_SYMLINK_NOFOLLOW) != 0) {
            walked.entryError = errno;
            return walked;
        }
        if (!S_ISLNK(walked.entry.st_mode)) return walked;
        const std::optional<std::string> target = walk.Follow(folder, walked.name, walked.entry);
        if (!target) {
            walked.entryError = walk.error;
            return walked;
        }
        walked.folder = walk.OpenFolder(folder, FolderOf(*target));
        walked.name = NameOf(*target);
    }
    walked.error = walk.error ? walk.error : errno;
    return walked;
}
