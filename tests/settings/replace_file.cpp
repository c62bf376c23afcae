// Replaces one file as a save does, for tests that watch the save from outside (its system calls
// under strace):  replace_file PATH TEXT
#include "settings/qt/file_store.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return ReplaceFileAtomically(argv[1], argv[2]) ? 0 : 1;
}
