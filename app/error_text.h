// The message that reports a run-time error, and which failures count as out of memory.
#pragma once

#include <exception>
#include <string>
#include <string_view>

// "Untrapped Error #7 (Out of memory)", a line break, "has occurred following execution of "
// and the first eight letters of the procedure in upper case, two line breaks and
// "Press OK to continue, Cancel to terminate".
std::string UntrappedErrorMessage(int number, std::string_view description,
                                  std::string_view procedure);

// Whether a failure is running out of memory (run-time error 7): an allocation that failed, or a
// container asked for more than can ever be allocated.
bool IsOutOfMemory(const std::exception& failure);
