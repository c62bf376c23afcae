// Whether a folder takes new files, decided without making one.
#pragma once

#include <string>

// True when the folder's access rights let this process add a file to it and its volume is not
// read-only. What the rights cannot show (a sharing rule, a policy that guards the folder) only
// the save's own new file finds out.
bool FolderLooksWritable(const std::wstring& folder);
