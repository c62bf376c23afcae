// The caption text that DRAWMAZE writes.
#include "draw/caption.h"
#include "core/name_and_version.h"
#include "settings/number_text.h"

std::string CaptionText(int32_t wallSize) {
    return std::string(ProgramName) + ProgramVersion +
           "            Border Size: " + NumberText(wallSize);
}
