// The INI text service: reading keyed values and replacing them in place.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_text.h"

using namespace std::string_view_literals;

namespace {
// Expected texts below use this only where the starting text holds no line end, so that the
// default of IniWriteValue decides; the other rows spell out the ending that the text already has.
const std::string Eol = "\n";  // line ending of a file that has none yet, unless told otherwise
}  // namespace

TEST(IniText, ReadsValue) {
    const struct {
        const char* name;
        std::string_view text;
        const char* key;
        bool present;
        const char* value;
    } rows[] = {
        {"plain", "[All]\nLeft= 100\n", "Left", true, "100"},
        {"lower case", "[all]\nstopcolor= 65535\n", "StopColor", true, "65535"},
        {"upper case", "[ALL]\nSTOPCOLOR= 65535", "StopColor", true, "65535"},
        {"blanks around", "[All]\n  Left \t=  \t 5 x \t\r\n", "Left", true, "5 x"},
        {"crlf", "[All]\r\nLeft=1\r\nTop=2\r\n", "Top", true, "2"},
        {"cr only", "[All]\rLeft=1\rTop=2\r", "Top", true, "2"},
        {"cr only, first key", "[All]\rLeft=1\rTop=2", "Left", true, "1"},
        {"lone cr among lf", "[All]\nLeft=1\rTop=2\n", "Top", true, "2"},
        {"damaged line skipped", "[All]\nLe\0ft=5\nLeft=6\n"sv, "Left", true, "6"},
        {"damaged value", "[All]\nLeft=5\0\n"sv, "Left", false, ""},
        {"damaged header", "[A\0ll]\nLeft=5\n"sv, "Left", false, ""},
        {"after a zeroed block", "\0\0\0\0\0\0\0\0\n[All]\nLeft=5\n"sv, "Left", true, "5"},
        {"present empty", "[All]\nLeft=\nTop=3\n", "Left", true, ""},
        {"blank value", "[All]\nLeft=   \n", "Left", true, ""},
        {"equals in value", "[All]\nK=a=b\n", "K", true, "a=b"},
        {"header with blanks", "  [ All ]  \nK=1\n", "K", true, "1"},
        {"byte order mark", "\xEF\xBB\xBF[All]\nK=1\n", "K", true, "1"},
        {"first key counts", "[All]\nA=1\na=2\n", "A", true, "1"},
        {"commented out", "[All]\n;Left=5\nLeft=6\n", "Left", true, "6"},
        {"missing file", "", "Left", false, ""},
        {"missing section", "[Other]\nLeft=1\n", "Left", false, ""},
        {"other section", "[Other]\nLeft=1\n[All]\nTop=2\n", "Left", false, ""},
        {"before any section", "Left=5\n[All]\n", "Left", false, ""},
        {"first section counts", "[All]\nA=1\n[All]\nB=2\n", "B", false, ""},
        {"one-digit index", "[All]\nCustomColorC5= 255\n", "CustomColorC05", false, ""},
        {"no equals", "[All]\nLeft\n", "Left", false, ""},
        {"prefix only", "[All]\nLeftX=1\n", "Left", false, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto read = IniReadValue(r.text, "All", r.key);
        EXPECT_EQ(read.has_value(), r.present);
        if (r.present && read) {
            EXPECT_EQ(*read, r.value);
        }
    }
}

TEST(IniText, CutsLongValue) {
    // A value is cut after 259 characters. The blank after the equals sign is dropped before
    // counting; if it counted, only 258 of the x's would be left.
    const std::string value(300, 'x');
    const auto read = IniReadValue("[All]\nK= " + value + "\n", "All", "K");
    // ASSERT rather than EXPECT, as the next line dereferences the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, value.substr(0, 259));
}

TEST(IniText, WritesValue) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } rows[] = {
        {"cr only replaced", "[All]\rLeft=3\rTop=4\r", "[All]\rLeft= 100\rTop=4\r"},
        {"cr only added", "[All]\rTop=3\r", "[All]\rTop=3\rLeft= 100\r"},
        {"cr only, last line unterminated", "[All]\rTop=3", "[All]\rTop=3\rLeft= 100\r"},
        {"cr only, section added", "[Other]\rx=1\r", "[Other]\rx=1\r[All]\rLeft= 100\r"},
        {"cr first, lf later", "[All]\rTop=3\n\n[B]\n", "[All]\rTop=3\nLeft= 100\r\n\n[B]\n"},
        {"damaged line kept", std::string("[All]\nLeft=\0 3\n"sv),
         std::string("[All]\nLeft=\0 3\nLeft= 100\n"sv)},
        {"damaged section kept", std::string("[A\0ll]\nLeft=3\n"sv),
         std::string("[A\0ll]\nLeft=3\n[All]\nLeft= 100\n"sv)},
        {"new file", "", "[All]" + Eol + "Left= 100" + Eol},
        {"replaced where it stands", "; top\n[Other]\nLeft=1\n[All]\n  left =  7 \nTop=3\n",
         "; top\n[Other]\nLeft=1\n[All]\nLeft= 100\nTop=3\n"},
        {"case-insensitive", "[all]\nLEFT=1\n", "[all]\nLeft= 100\n"},
        {"end of section", "[All]\nTop=3\n\n[Other]\nx=1\n",
         "[All]\nTop=3\nLeft= 100\n\n[Other]\nx=1\n"},
        {"after a closing comment", "[All]\nA=1\n; note\n\n\n[B]\n",
         "[All]\nA=1\n; note\nLeft= 100\n\n\n[B]\n"},
        {"blank lines at the end", "[All]\nA=1\n\n", "[All]\nA=1\nLeft= 100\n\n"},
        {"header unterminated", "[All]", "[All]" + Eol + "Left= 100" + Eol},
        {"last line unterminated", "[All]\nTop=3", "[All]\nTop=3\nLeft= 100\n"},
        {"last line ends in CR", "[All]\nTop=3\r", "[All]\nTop=3\r\nLeft= 100\n"},
        {"crlf replaced", "[All]\r\nLeft=3\r\nTop=4\r\n", "[All]\r\nLeft= 100\r\nTop=4\r\n"},
        {"crlf added", "[All]\r\nTop=3\r\n", "[All]\r\nTop=3\r\nLeft= 100\r\n"},
        {"section added", "[Other]\nx=1", "[Other]\nx=1\n[All]\nLeft= 100\n"},
        {"section added crlf", "[Other]\r\nx=1\r\n", "[Other]\r\nx=1\r\n[All]\r\nLeft= 100\r\n"},
        {"first section only", "[All]\nA=1\n[All]\nLeft=2\n",
         "[All]\nA=1\nLeft= 100\n[All]\nLeft=2\n"},
        {"byte order mark", "\xEF\xBB\xBF[All]\nA=1\n", "\xEF\xBB\xBF[All]\nA=1\nLeft= 100\n"},
        {"byte order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[All]" + Eol + "Left= 100" + Eol},
        {"other bytes kept", "\xEF\xBB\xBF; caf\xC3\xA9\n[All]\nLeft=1\n",
         "\xEF\xBB\xBF; caf\xC3\xA9\n[All]\nLeft= 100\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text = r.before;
        IniWriteValue(text, "All", "Left", " 100");
        EXPECT_EQ(text, r.after);
        EXPECT_EQ(IniReadValue(text, "All", "Left"), std::optional<std::string>("100"));
    }
}

// Windows' files take "\r\n"; a text that has a line end already keeps its own.
TEST(IniText, TextWithoutLineEndTakesTheGivenOne) {
    // In the "[All]" row the header itself lacks a line end, so the given "\r\n" has to close the
    // header as well as the new key's line.
    const struct {
        const char* before;
        const char* after;
    } rows[] = {
        {"", "[All]\r\nLeft= 100\r\n"},
        {"[All]", "[All]\r\nLeft= 100\r\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[All]\r\nLeft= 100\r\n"},
        {"[All]\nTop=3\n", "[All]\nTop=3\nLeft= 100\n"},
    };
    for (const auto& r : rows) {
        std::string text = r.before;
        IniWriteValue(text, "All", "Left", " 100", "\r\n");
        EXPECT_EQ(text, r.after) << r.before;
    }
}

// Only text in another encoding is foreign; a NUL byte here and there is a damaged line.
TEST(IniText, ForeignEncodingIsTheEncodingNotDamage) {
    const struct {
        const char* name;
        std::string_view text;
        bool foreign;
    } rows[] = {
        {"plain", "[All]\nLeft=1\n", false},
        {"empty", "", false},
        {"UTF-16 LE", "\xFF\xFE[\0A\0]\0"sv, true},
        {"UTF-16 BE", "\xFE\xFF\0[\0A\0]"sv, true},
        {"UTF-32 LE", "\xFF\xFE\0\0[\0\0\0"sv, true},
        {"UTF-32 BE", "\0\0\xFE\xFF\0\0\0["sv, true},
        {"UTF-16 LE, no mark", "[\0A\0l\0l\0]\0\r\0\n\0"sv, true},
        {"UTF-16 BE, no mark", "\0[\0A\0l\0l\0]\0\r\0\n"sv, true},
        {"UTF-32 LE, no mark", "[\0\0\0A\0\0\0l\0\0\0"sv, true},
        {"one NUL byte", "[All]\nLeft=1\0\nTop=2\n"sv, false},
        {"NUL first", "\0[All]\nLeft=1\n"sv, false},
        {"zeroed by a crash", std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), false},
        {"a NUL alone", "\0"sv, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(IniForeignEncoding(r.text), r.foreign) << r.name;
    }
}

// Cut to a room: the section's header and key lines always stay; other lines stay in their
// order while they fit, and never without their section's header.
TEST(IniText, KeepsLinesWithinRoom) {
    const std::string text = "; one\n; two\n[All]\nA=1\n; mine\n[B]\nx=1\n";
    const struct {
        const char* name;
        std::string text;
        size_t room;
        std::string kept;
    } rows[] = {
        {"all fit", text, text.size(), text},
        {"keys only", text, 10, "[All]\nA=1\n"},
        {"less room than the keys", text, 4, "[All]\nA=1\n"},
        {"first lines that fit", text, 16, "; one\n[All]\nA=1\n"},
        {"a later line that fits", text, 14, "[All]\nA=1\n[B]\n"},
        {"a section without its header", "[All]\nA=1\n[Long section]\nx\n", 12, "[All]\nA=1\n"},
        {"byte order mark", "\xEF\xBB\xBF[All]\nA=1\n; c\n", 13, "\xEF\xBB\xBF[All]\nA=1\n"},
        {"cr only", "; c\r[All]\rA=1\r; d\r", 14, "; c\r[All]\rA=1\r"},
        {"no section", "; c\nA=1\n", 5, "; c\n"},
        {"byte order mark, a comment after it", "\xEF\xBB\xBF; c\n[All]\nA=1\n", 30,
         "\xEF\xBB\xBF; c\n[All]\nA=1\n"},
        {"no mark made of a later line", "; long comment\n\xEF\xBB\xBF[All]\nA=1\n", 14, "A=1\n"},
    };
    const std::string_view keys[] = {"A"};
    for (const auto& r : rows) {
        EXPECT_EQ(IniKeepLinesWithin(r.text, "All", keys, r.room), r.kept) << r.name;
    }
}
