// Whether a folder takes new files, decided without making one.
#pragma once

#include <string>

// True when the folder's access rights let this process add a file to it and its volume is not
// reported read-only. What the rights cannot show (a read-only mount that Wine reports as
// writable, a sharing rule, a policy that guards the folder) only trying the save's own steps
// finds out (save_probe.h).
bool FolderLooksWritable(const std::wstring& folder);
