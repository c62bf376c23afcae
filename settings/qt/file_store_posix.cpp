// The settings file on a POSIX file system: its path walked from opened folders (path_walk.h),
// reads that cannot block, and replacement by write, fsync and rename inside the folder found,
// the new file given the old one's owner, access and user attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "settings/ini_text.h"
#include "settings/qt/file_access.h"
#include "settings/qt/file_store.h"
#include "settings/qt/path_walk.h"
#include "settings/qt/temporary_files.h"

namespace {

bool FolderWritable(const WalkedPath& walked) {
    return faccessat(walked.folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// The new file is the writer's own, and only root may give it to another user: a file that
// another user owns is replaced by root alone, so that no save takes it from its owner. (In a
// sticky folder the rename itself would fail for anyone else but the folder's owner.)
bool OwnerCanBeKept(const struct stat& file) {
    const uid_t user = geteuid();
    return user == 0 || file.st_uid == user;
}

// The whole content of an open regular file, read until its end, or nothing when it holds more
// than MaxSettingsFileSize bytes or a read fails. The buffer starts at the size the file had
// and grows only while the file does, so that reading a small file needs little memory.
std::optional<std::string> ReadBounded(int fd, size_t size) {
    std::string text(std::min(size, MaxSettingsFileSize) + 1, '\0');
    size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            if (used > MaxSettingsFileSize) return std::nullopt;
            text.resize(std::min(2 * used, MaxSettingsFileSize + 1));
        }
        const ssize_t got = read(fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        used += size_t(got);
    }
    text.resize(used);
    return text;
}

// The text of the regular file at the walked name, described in st as opened; nothing for any
// other kind of file or a failure.
std::optional<std::string> ReadRegularFile(const WalkedPath& walked, struct stat& st) {
    // Non-blocking, not following a link: should anything take the file's place meanwhile.
    const FileHandle file(openat(walked.folder.get(), walked.name.c_str(),
                                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) return std::nullopt;
    std::optional<std::string> text;
    if (fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        size_t(st.st_size) <= MaxSettingsFileSize)
        text = ReadBounded(file.get(), size_t(st.st_size));
    if (text && IniForeignEncoding(*text)) text.reset();
    return text;
}

// A file the rename can replace whole, keeping every link to it (a second hard link would be
// split off), with room for what a save adds, in a folder where the new file can be made now.
bool Replaceable(const WalkedPath& walked, const struct stat& st) {
    return st.st_nlink == 1 && size_t(st.st_size) <= MaxSettingsFileSize - SaveGrowthBound &&
           faccessat(walked.folder.get(), walked.name.c_str(), W_OK, AT_EACCESS) == 0 &&
           FolderWritable(walked) && OwnerCanBeKept(st) &&
           NewFileCanBeMade(walked.folder.get(), walked.name);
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

// The file a save replaces: opened to read what it carries (not following a link, never
// blocking; not valid where it cannot be opened, or something else lies there now), and what it
// was when looked at.
struct OldFile {
    FileHandle file;
    struct stat info;
};

FileHandle OpenOld(const WalkedPath& walked) {
    FileHandle file(openat(walked.folder.get(), walked.name.c_str(),
                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (file.valid() && (fstat(file.get(), &st) != 0 || st.st_dev != walked.entry.st_dev ||
                         st.st_ino != walked.entry.st_ino))
        return {};
    return file;
}

// Gives the new file what the old one had: its user attributes (while the new file is still the
// writer's own), its owner and group, then its access list and mode, which a change of owner may
// have cut. False when the owner cannot be kept. A group the writer may not give (a user keeps
// only a group of theirs) stays the writer's, and gets none of the old group's access.
bool KeepWhatTheOldFileHad(int fd, const OldFile& old) {
    CopyUserAttributes(old.file.get(), fd);
    const bool kept = fchown(fd, old.info.st_uid, old.info.st_gid) == 0;
    if (!kept && old.info.st_uid != geteuid()) return false;
    return CopyModeAndAccessList(old.file.get(), fd, old.info.st_mode & 07777, kept);
}

// Writes text into the new file, gives it what the old one had and flushes it to the disk.
bool WriteAndFlush(int file, const OldFile* old, std::string_view text) {
    return WriteAll(file, text) && (!old || KeepWhatTheOldFileHad(file, *old)) && fsync(file) == 0;
}

// Writes text into a new locked temporary file, names it beside name once it is on the disk
// and renames it over name. An unnamed file that cannot be named (an ordinary user, no /proc,
// an older kernel) is written again under a name from the start.
bool WriteAndRename(int folder, const std::string& name, const OldFile* old,
                    std::string_view text) {
    const mode_t mode = old ? 0600 : 0666;
    NewFile made = CreateLockedTemporary(folder, name, mode);
    const bool written = made.file.valid() && WriteAndFlush(made.file.get(), old, text);
    bool named = written && NameTemporary(folder, name, made);
    if (written && !named) {
        made = CreateLockedTemporary(folder, name, mode, false);
        named = made.file.valid() && WriteAndFlush(made.file.get(), old, text);
    }
    const bool ok = named && renameat(folder, made.name.c_str(), folder, name.c_str()) == 0;
    if (!ok && !made.name.empty()) unlinkat(folder, made.name.c_str(), 0);
    return ok;
}

}  // namespace

SettingsFileState InspectSettingsFile(const std::string& path) {
    SettingsFileState state;
    const WalkedPath walked = WalkPath(path);
    if (walked.error || walked.entryError) {
        state.exists = walked.error != ENOENT && walked.entryError != ENOENT;
        state.replaceable = !walked.error && walked.entryError == ENOENT &&
                            FolderWritable(walked) &&
                            NewFileCanBeMade(walked.folder.get(), walked.name);
        return state;
    }
    state.exists = true;
    if (!S_ISREG(walked.entry.st_mode)) return state;
    struct stat st;
    state.text = ReadRegularFile(walked, st);
    state.replaceable = state.text && Replaceable(walked, st);
    return state;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view text) {
    const WalkedPath walked = WalkPath(path);
    if (walked.error || (walked.entryError && walked.entryError != ENOENT)) return false;
    const bool hadOld = walked.entryError == 0;
    if (hadOld && (!S_ISREG(walked.entry.st_mode) || walked.entry.st_nlink != 1)) return false;
    const int folder = walked.folder.get();
    RemoveUnheldTemporaries(folder, walked.name);
    const OldFile old{hadOld ? OpenOld(walked) : FileHandle(), walked.entry};
    if (!WriteAndRename(folder, walked.name, hadOld ? &old : nullptr, text)) return false;
    SyncFolder(folder);
    return true;
}
