// What a settings file hands on to the new file that replaces it besides its text and owner: its
// user extended attributes, its mode and its access control list.
#pragma once

#include <sys/types.h>

// Gives the new file (open as to) each user.* extended attribute of the old one (open as from);
// one that cannot be set is left out.
void CopyUserAttributes(int from, int to);

// Gives the new file the old one's mode and access control list (from: -1 when the old file
// could not be opened). Where the list cannot be copied, or the old group is not the new
// file's (groupKept false), the new file grants no one more than the old one did: the owning
// group gets at most what the old list gave it, named entries nothing. False when even the
// mode cannot be set.
bool CopyModeAndAccessList(int from, int to, mode_t mode, bool groupKept);
