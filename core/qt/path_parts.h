// The two parts of a path of file-system bytes: the folder it lies in and its last name.
#pragma once

#include <string>

// The folder part of path: "/" for a name in the root, "." for a path without a slash.
std::string FolderOf(const std::string& path);

// The last name of path, after its last slash (the whole path when it holds none).
std::string NameOf(const std::string& path);
