// The temporary files of saves. A new file is made with no name at all where the file system
// allows (O_TMPFILE), else under a name with a random part that no one can foresee, made only
// if nothing lies there; it is named beside the settings file just before its rename. Each
// writer holds a lock on its own while it writes it, so that a save removes only the temporaries
// that no one holds, those of writers killed during a save, wherever they ran (another PID
// namespace, another NFS client).
#pragma once

#include <sys/types.h>

#include <string>

#include "settings/qt/path_walk.h"

// A new file of a save, locked by this process until it is closed.
struct NewFile {
    FileHandle file;   // not valid when none could be made
    std::string name;  // its temporary name inside the folder; empty while it has none
};

// A new temporary file for name inside folder, made with mode; named from the start where
// unnamed is false.
NewFile CreateLockedTemporary(int folder, const std::string& name, mode_t mode,
                              bool unnamed = true);

// Gives a new file that has no name yet a temporary one beside name. False when it cannot.
bool NameTemporary(int folder, const std::string& name, NewFile& made);

// True when a save could make its new file inside folder now; leaves nothing behind.
bool NewFileCanBeMade(int folder, const std::string& name);

// Removes the temporary files for name inside folder that no writer holds.
void RemoveUnheldTemporaries(int folder, const std::string& name);
