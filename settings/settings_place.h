// Which settings file a run reads and which it writes: the file beside the program where it can
// be replaced safely, otherwise the user's own file.
#pragma once

#include <cstddef>

// A larger file is no settings file of ours: it is neither read nor replaced.
inline constexpr size_t MaxSettingsFileSize = size_t(4) << 20;
// The most a save adds to a file's text: every key on a new line of its longest (the key, "= ",
// eleven characters of number, CR LF) and a new section line. A file with less room than this
// below MaxSettingsFileSize is read but not replaced, so that no save is dropped for its size.
inline constexpr size_t SaveGrowthBound = 1024;

// What the choice looks at.
struct SettingsPlaceProbe {
    bool besideReplaceable;  // the file beside the program can be replaced whole: its folder
                             // takes new files and it is missing or an ordinary writable file
    bool userFileKnown;      // the platform names a per-user file
    bool userFileExists;     // that file exists and holds settings text
    bool besideFileExists = false;  // the file beside the program holds settings text
    bool userFileNewer = false;     // the per-user file was written after the file beside
};

enum class SettingsPlace { Beside, User };

struct SettingsPlaces {
    SettingsPlace read;
    SettingsPlace write;
};

// The file beside the program when it can be replaced (or no per-user file is known); otherwise
// the per-user file is written, and read once it holds settings text, until then the file beside
// the program gives the first values. Where the file beside the program can be replaced again and
// the per-user file was written after it, the per-user file is read (and the save goes beside
// the program), so that what was saved there meanwhile is kept; a program without a file of its
// own beside it starts from the defaults, whatever another copy left in the per-user file. Each
// edition saves into the place chosen only where it can be replaced.
SettingsPlaces ChooseSettingsPlaces(const SettingsPlaceProbe& probe);
