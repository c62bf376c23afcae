// What a replace carries from the old settings file to the new one, as ReplaceFileW did.
#pragma once

#include <windows.h>

#include <string>

// Gives the open new file at name the old file's access rules (its DACL, inherited or not), its
// owner and group where this process may set them, and its attributes (hidden, system,
// archive, not indexed) and creation time. False when the old file's rules could be read but not
// given to the new file, which would then grant what the old one did not; true where the volume
// keeps no rules (FAT) or there is no old file.
bool CarryOverSecurity(const std::wstring& old, HANDLE file, const std::wstring& name);
