#include "settings/win32/file_security.h"

#include <aclapi.h>

#include "settings/win32/long_path.h"

namespace {

bool NoRulesKept(DWORD error) {
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

// The DACL as it stands, its inherited entries and its protection from inheritance included: on
// the same folder the new file then has exactly the old one's rules.
bool CarryOverDacl(const std::wstring& old, HANDLE file) {
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD read =
        GetNamedSecurityInfoW(LongPathForm(old).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &security);
    if (read != ERROR_SUCCESS) return NoRulesKept(read) || read == ERROR_FILE_NOT_FOUND;
    const bool set = SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, security) ||
                     NoRulesKept(GetLastError());
    LocalFree(security);
    return set;
}

// Owner and group: only where this process may give them (else the new file is the writer's,
// as any new file).
void CarryOverOwner(const std::wstring& old, const std::wstring& name) {
    PSECURITY_DESCRIPTOR security = nullptr;
    PSID owner = nullptr, group = nullptr;
    constexpr SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION;
    if (GetNamedSecurityInfoW(LongPathForm(old).c_str(), SE_FILE_OBJECT, what, &owner, &group,
                              nullptr, nullptr, &security) != ERROR_SUCCESS)
        return;
    std::wstring target = LongPathForm(name);
    SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, what, owner, group, nullptr, nullptr);
    LocalFree(security);
}

bool CarryOverAttributes(const std::wstring& old, HANDLE file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(LongPathForm(old).c_str(), GetFileExInfoStandard, &data))
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    basic.CreationTime.LowPart = data.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = LONG(data.ftCreationTime.dwHighDateTime);
    basic.FileAttributes =
        data.dwFileAttributes & Kept ? data.dwFileAttributes & Kept : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof(basic));
}

}  // namespace

bool CarryOverSecurity(const std::wstring& old, HANDLE file, const std::wstring& name) {
    if (GetFileAttributesW(LongPathForm(old).c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    CarryOverOwner(old, name);
    return CarryOverDacl(old, file) && CarryOverAttributes(old, file);
}
