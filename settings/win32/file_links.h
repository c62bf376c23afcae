// What a settings file is reached through: links of its own, other names for the same file, and
// the reparse points that are no links (the cloud files of synced folders).
#pragma once

#include <windows.h>

#include <string>

// True for the reparse tags of cloud files (OneDrive Files-On-Demand and other sync engines):
// IO_REPARSE_TAG_CLOUD and its sixteen variants 0x9000001A, 0x9000101A, ..., 0x9000F01A. Such a
// file is an ordinary file for reading and replacing; a symbolic link, junction or other tag is
// not.
bool IsCloudReparseTag(DWORD tag);

// The reparse tag of the file at path, or 0 where it has none.
DWORD ReparseTagOf(const std::wstring& path);

// True when the open file has more names than one (hard links): replacing one name would split
// it from the others.
bool HasOtherNames(HANDLE file);

// True when the open file, opened by path, is reached through a link of its own: its final path
// is not its folder's final path followed by its name. Windows marks its links as reparse
// points; Wine shows a Unix symbolic link as a plain file, and only this comparison sees it.
// False where the final paths cannot be had.
bool ReachedThroughLink(HANDLE file, const std::wstring& path);
