/*
 * Formats the report of a run-time error and sorts out-of-memory exceptions from the rest, without
 * keeping state.
 */
#include "app/error_text.h"

#include <new>
#include <stdexcept>

std::string UntrappedErrorMessage(int number, std::string_view description,
                                  std::string_view procedure) {
    // A shorter name is kept whole; "BUILDACCELERATORS" becomes "BUILDACC".
    std::string name(procedure.substr(0, 8));
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return "Untrapped Error #" + std::to_string(number) + " (" + std::string(description) +
           ")\nhas occurred following execution of " + name +
           "\n\nPress OK to continue, Cancel to terminate";
}

bool IsOutOfMemory(const std::exception& failure) {
    // The pointer form of dynamic_cast yields null on a mismatch instead of throwing.
    return dynamic_cast<const std::bad_alloc*>(&failure) ||
           dynamic_cast<const std::length_error*>(&failure);
}
