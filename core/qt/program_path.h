// The running program's own path, as the bytes the file system holds: a folder name that is not
// UTF-8 stays as it is (the toolkit's application path is empty there).
#pragma once

#include <string>

// The path of the running executable, links resolved; empty when it cannot be found.
std::string ProgramPath();
