// The files a save writes beside the settings file before the new text takes the file's place:
// a scratch file while it is written, renamed to a complete new file once flushed. The writer
// holds its file open until its save ends, so a file nobody holds is one its writer left.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The folder part of path, ending in its separator; empty when path names no folder.
std::wstring FolderOf(const std::wstring& path);

// Marks an open file to be deleted as its last handle closes; false when that is refused.
bool DeleteOpenFile(HANDLE file);

// True when time a comes after time b.
bool Newer(const FILETIME& a, const FILETIME& b);

// Makes a new scratch file beside path, path followed by "." the process id "." a number
// ".tmp", opened the way a writer holds it to the end of its save: no other handle may delete it.
// INVALID_HANDLE_VALUE when none could be made; name gets its path. A probe's file goes again as
// its handle is closed.
HANDLE CreateScratchFile(const std::wstring& path, std::wstring& name, bool probe = false);

// The complete new file's name for a scratch file's: the same with ".new" for ".tmp".
std::wstring CompleteFileFor(const std::wstring& scratch);

// Renames the open file to target (a full path in the same folder), replacing what lies there
// when replace.
bool RenameOpenFile(HANDLE file, const std::wstring& target, bool replace);

// Removes every scratch and complete new file beside path that no writer holds any longer.
void RemoveDeadWritersFiles(const std::wstring& path);

// The newest file in folder (ending in a separator) whose name matches pattern (wildcards) and
// for which usable holds; empty when there is none.
std::wstring NewestFileMatching(const std::wstring& folder, const std::wstring& pattern,
                                const std::function<bool(const std::wstring&)>& usable);

// The newest complete new file beside path that no writer holds; empty when there is none.
std::wstring NewestCompleteFileLeft(const std::wstring& path);
