// The text of the run-time error message.
#include <gtest/gtest.h>

#include <string>

#include "app/error_text.h"

// Compares the whole message from UntrappedErrorMessage with a table of expected texts, so line
// breaks and the closing prompt count too. The procedure name is expected in capitals and cut to
// eight characters: RESIZEWINDOW gives RESIZEWI, settings gives SETTINGS. An empty name leaves
// nothing after "execution of ".
TEST(ErrorText, NumberDescriptionAndProcedure) {
    const std::string tail = "\n\nPress OK to continue, Cancel to terminate";
    const struct {
        const char* name;
        int number;
        const char* description;
        const char* procedure;
        std::string expected;
    } rows[] = {
        {"out of memory, long name", 7, "Out of memory", "RESIZEWINDOW",
         "Untrapped Error #7 (Out of memory)\nhas occurred following execution of RESIZEWI" + tail},
        {"illegal call, short name", 5, "Illegal function call", "DLGPROC",
         "Untrapped Error #5 (Illegal function call)\nhas occurred following execution of "
         "DLGPROC" +
             tail},
        {"exactly eight, lower case", 7, "Out of memory", "settings",
         "Untrapped Error #7 (Out of memory)\nhas occurred following execution of SETTINGS" + tail},
        {"no procedure yet", 5, "Illegal function call", "",
         "Untrapped Error #5 (Illegal function call)\nhas occurred following execution of " + tail},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the row's name identifies the
    // failing one.
    for (const auto& r : rows)
        EXPECT_EQ(UntrappedErrorMessage(r.number, r.description, r.procedure), r.expected)
            << r.name;
}
