// The heading line of the printed page.
#pragma once

#include <string>

// A local date and time as the calendar and the clock show it.
struct LocalDateTime {
    int year;
    int month;  // 1..12
    int day;    // 1..31
    int hour;   // 0..23
    int minute;
    int second;
};

// The heading's top-left corner in printer pixels from the printable area's top-left corner, and
// its font's size in points (Tahoma, bold).
inline constexpr int HeadingLeft = 100;
inline constexpr int HeadingTop = 100;
inline constexpr int HeadingPoints = 12;

// "Tarnel   v1.10", eight spaces, the date as MM-DD-YYYY, two spaces, the time as HH:MM:SS.
std::string PrintHeading(const LocalDateTime& when);
