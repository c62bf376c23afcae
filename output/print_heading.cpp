/*
 * Joins the fixed program text and a zero-padded date and time, so March prints as 03 and columns
 * hold.
 */
#include "output/print_heading.h"

#include <cstdio>

#include "core/name_and_version.h"

std::string PrintHeading(const LocalDateTime& when) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d  %02d:%02d:%02d", when.month, when.day,
                  when.year, when.hour, when.minute, when.second);
    return std::string(ProgramName) + ProgramVersion + "        " + stamp;
}
