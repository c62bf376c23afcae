#include "settings/qt/file_access.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace {

constexpr mode_t GroupBits = 0070;

// The bytes an extended attribute call reports, read again while it grows meanwhile.
template <typename Read>
std::vector<char> ReadAll(Read read) {
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = read(nullptr, 0);
        if (size <= 0) return {};
        std::vector<char> bytes(static_cast<size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got < 0 && errno != ERANGE) return {};
        if (got < 0) continue;
        bytes.resize(size_t(got));
        return bytes;
    }
    return {};
}

struct AccessList {
    acl_t acl;
    explicit AccessList(acl_t a) : acl(a) {}
    AccessList(const AccessList&) = delete;
    AccessList& operator=(const AccessList&) = delete;
    ~AccessList() {
        if (acl) acl_free(acl);
    }
};

// The entry of the given tag (the owning group's, the mask), or nothing.
acl_entry_t EntryOf(acl_t acl, acl_tag_t wanted) {
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0 && tag == wanted) return entry;
    }
    return nullptr;
}

// The read, write and execute bits an entry grants, as the low three bits of a mode.
mode_t BitsOf(acl_entry_t entry) {
    acl_permset_t permissions;
    if (!entry || acl_get_permset(entry, &permissions) != 0) return 0;
    return (acl_get_perm(permissions, ACL_READ) == 1 ? 4 : 0) |
           (acl_get_perm(permissions, ACL_WRITE) == 1 ? 2 : 0) |
           (acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1 : 0);
}

// A mode's group bits hold the mask where the list has named entries: the owning group itself
// was granted only what both its entry and the mask allow.
mode_t OwningGroupBits(acl_t acl, mode_t mode) {
    return (BitsOf(EntryOf(acl, ACL_GROUP_OBJ)) << 3) & mode & GroupBits;
}

// The owning group's entry emptied: the new file's group is another one.
bool EmptyOwningGroup(acl_t acl) {
    acl_permset_t permissions;
    const acl_entry_t group = EntryOf(acl, ACL_GROUP_OBJ);
    return group && acl_get_permset(group, &permissions) == 0 &&
           acl_clear_perms(permissions) == 0 && acl_set_permset(group, permissions) == 0;
}

}  // namespace

void CopyUserAttributes(int from, int to) {
    const std::vector<char> names =
        ReadAll([&](char* list, size_t size) { return flistxattr(from, list, size); });
    for (size_t at = 0; at < names.size();) {
        const std::string_view name(&names[at]);
        at += name.size() + 1;
        if (!name.starts_with("user.")) continue;
        const std::vector<char> value = ReadAll(
            [&](char* bytes, size_t size) { return fgetxattr(from, name.data(), bytes, size); });
        fsetxattr(to, name.data(), value.data(), value.size(), 0);
    }
}

bool CopyModeAndAccessList(int from, int to, mode_t mode, bool groupKept) {
    const AccessList old(from >= 0 ? acl_get_fd(from) : nullptr);
    // A file system without lists has only the mode; a list that cannot be read may hide what
    // the group bits mean.
    const bool onlyMode = from >= 0 && !old.acl && (errno == ENOTSUP || errno == ENOSYS);
    if (!old.acl) return fchmod(to, mode & (onlyMode && groupKept ? ~0 : ~GroupBits)) == 0;
    if (acl_equiv_mode(old.acl, nullptr) == 0)
        return fchmod(to, mode & (groupKept ? ~0 : ~GroupBits)) == 0;
    // The list first, which sets the mode's bits from it, so that the new file never grants
    // the mask to its owning group; then the mode for its other bits.
    const mode_t narrowest = (mode & ~GroupBits) | OwningGroupBits(old.acl, mode);
    if ((groupKept || EmptyOwningGroup(old.acl)) && acl_set_fd(to, old.acl) == 0)
        return fchmod(to, mode) == 0;
    return fchmod(to, groupKept ? narrowest : narrowest & ~GroupBits) == 0;
}
