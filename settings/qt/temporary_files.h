// The temporary files of saves: each writer holds a lock on its own while it writes it, so that a
// save removes only the temporaries that no one holds, those of writers killed during a save,
// wherever they ran (another PID namespace, another NFS client).
#pragma once

#include <sys/types.h>

#include <string>

#include "settings/qt/path_walk.h"

// A new temporary file for name inside folder, made with mode and locked by this process until
// it is closed; its name in temporaryName. Not valid when none can be made.
FileHandle CreateLockedTemporary(int folder, const std::string& name, mode_t mode,
                                 std::string& temporaryName);

// Removes the temporary files for name inside folder that no writer holds.
void RemoveUnheldTemporaries(int folder, const std::string& name);
