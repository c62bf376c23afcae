// Replaces the settings file named on the command line once with a small settings text, for a
// trace of the file calls a save makes. Exit code 0 when the save succeeded.
#include <string>

#include "settings/win32/file_text.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    return ReplaceFileText(argv[1], "[All]\r\nWallSize= 17\r\n") ? 0 : 1;
}
