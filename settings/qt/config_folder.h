// The user's configuration folder as the XDG base directory rules give it.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored, as the rules say),
// otherwise .config in the home folder: $HOME when it is an absolute path, else the home folder
// the password database gives the user. Empty when there is none.
std::string ConfigFolder();
