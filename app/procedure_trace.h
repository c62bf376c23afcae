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

[[noreturn]] inline void RaiseError(int number) {
    switch (number) {
        case ErrIllegalFunctionCall:
            throw RunTimeError{number, "Illegal function call"};
        case ErrOutOfMemory:
            throw RunTimeError{number, "Out of memory"};
        default:
            throw RunTimeError{number, "Application-defined or object-defined error"};
    }
}

#define ENTER_PROCEDURE(name) (LastProcedure = (name))
