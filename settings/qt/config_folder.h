// The user's configuration folder as the XDG base directory rules give it, and making the
// folders of a new per-user file.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored, as the rules say),
// otherwise .config in the home folder: $HOME when it is an absolute path, else the home folder
// the password database gives the user. Empty when there is none.
std::string ConfigFolder();

// Makes every missing folder above path (mode 0700, as the rules ask) and flushes each new
// folder's entry in its parent to the disk, so that a file saved into it survives a power cut.
void MakeFolderOf(const std::string& path);
