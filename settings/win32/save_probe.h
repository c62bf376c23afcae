// Whether a save can put a new settings file in place, found out by trying what it does.
#pragma once

#include <string>

// True when a new file can be made beside path (it goes again as its handle closes) and the
// file at path, where there is one, can be opened for writing and deleting, as the save's
// rename over it needs. What a volume or the folder's rights claim counts for nothing: a
// read-only mount under Wine, for one, is not reported read-only. Leaves nothing behind.
bool SaveCanReplace(const std::wstring& path);
