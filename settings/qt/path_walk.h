// A settings file's path walked one name at a time from opened folders, so that every later look
// and change is made relative to the folder found and no name on the way can be swapped between
// the check and the use. A symbolic link is followed only where the kernel's rule for shared
// folders (fs.protected_symlinks) lets it be, whatever the machine's setting: in a sticky folder
// that everyone may write, only a link of the user's own or of the folder's owner.
#pragma once

#include <sys/stat.h>

#include <string>

// An open file descriptor, closed when it goes.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release();

  private:
    int fd_ = -1;
};

// Where a path leads: the folder its last name lies in, opened, and that name with its own links
// followed.
struct WalkedPath {
    int error = 0;      // why the folder could not be reached (ENOENT: a folder is missing)
    FileHandle folder;  // opened for lookups (O_PATH) when error is 0
    struct stat folderInfo {};
    std::string name;      // the last name inside folder
    int entryError = 0;    // 0 when something lies at name; ENOENT when nothing does; else why
                           // it cannot be looked at (ELOOP, a link not followed: EACCES)
    struct stat entry {};  // what lies at name, its links not followed
};

// Walks path (absolute, or relative to the working folder).
WalkedPath WalkPath(const std::string& path);

// True when a link found in the folder described by folder may be followed.
bool MayFollowLink(const struct stat& folder, const struct stat& link);

// Makes every missing folder above the absolute path (mode 0700, as the XDG rules ask), each
// inside the folder opened before it, and flushes each new folder's entry in its parent to the
// disk, so that a file saved into it survives a power cut. A link on the way is followed only
// under the rule above: another user's link never leads a new folder into someone's folder.
void MakeFolderOf(const std::string& path);

// Flushes the entries of an opened folder to the disk, so that a name made or changed in it
// survives a power cut.
void SyncFolder(int folder);
