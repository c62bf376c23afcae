/*
 * Predicts whether a file could be added to a folder by asking the system about its volume and its
 * security, without touching the folder's contents. One handle serves both questions. A folder
 * that cannot be opened counts as not writable, while a question that cannot be answered counts in
 * the folder's favour.
 */
#include "settings/win32/folder_access.h"

#include <windows.h>

#include <aclapi.h>

#include "settings/win32/long_path.h"

namespace {

// AccessCheck of the folder's security against this process's token for FILE_ADD_FILE; true
// where the security cannot be read (the save then finds out).
bool MayAddFile(HANDLE folder) {
    PSECURITY_DESCRIPTOR security = nullptr;
    // AccessCheck rejects a descriptor without owner and group, so the access list alone would not
    // do.
    constexpr SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    if (GetSecurityInfo(folder, SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr, nullptr,
                        &security) != ERROR_SUCCESS)
        return true;
    HANDLE token = nullptr, impersonation = nullptr;
    BOOL allowed = TRUE;
    // AccessCheck takes only an impersonation token, so the process's primary token is duplicated
    // first.
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token) &&
        DuplicateToken(token, SecurityImpersonation, &impersonation)) {
        GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                   FILE_ALL_ACCESS};
        DWORD wanted = FILE_ADD_FILE, granted = 0;
        MapGenericMask(&wanted, &mapping);
        PRIVILEGE_SET privileges{};
        DWORD privilegesSize = sizeof(privileges);
        BOOL status = FALSE;
        // The return value only says that the check ran; the verdict is in status. If it did not
        // run, allowed keeps its initial TRUE.
        if (AccessCheck(security, impersonation, wanted, &mapping, &privileges, &privilegesSize,
                        &granted, &status))
            allowed = status;
    }
    if (impersonation) CloseHandle(impersonation);
    if (token) CloseHandle(token);
    // GetSecurityInfo allocates the descriptor and leaves freeing it to the caller.
    LocalFree(security);
    return allowed;
}

}  // namespace

bool FolderLooksWritable(const std::wstring& folder) {
    // READ_CONTROL is the right needed to read the folder's security through this handle.
    HANDLE handle = CreateFileW(LongPathForm(folder).c_str(), READ_CONTROL,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD volumeFlags = 0;
    const bool readOnlyVolume = GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr,
                                                              &volumeFlags, nullptr, 0) &&
                                (volumeFlags & FILE_READ_ONLY_VOLUME);
    const bool writable = !readOnlyVolume && MayAddFile(handle);
    CloseHandle(handle);
    return writable;
}
