// Run-time errors and the name of the procedure last entered, which the error message reports.
#pragma once

#include <string>

// Each of the program's named procedures records itself here on entry.
inline const char* LastProcedure = "";

// A run-time error: its number and description, e.g. 5 "Illegal function call", 7 "Out of memory".
struct RunTimeError {
    int number;
    std::string description;
};

inline constexpr int ErrIllegalFunctionCall = 5;
inline constexpr int ErrOutOfMemory = 7;

inline const char* ErrorDescription(int number) {
    switch (number) {
        case ErrIllegalFunctionCall:
            return "Illegal function call";
        case ErrOutOfMemory:
            return "Out of memory";
        default:
            return "Application-defined or object-defined error";
    }
}

[[noreturn]] inline void RaiseError(int number) {
    throw RunTimeError{number, ErrorDescription(number)};
}

#define ENTER_PROCEDURE(name) (LastProcedure = (name))
