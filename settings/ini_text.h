// The private-profile (INI) service on a file's text held in memory: pure text in, text out.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The longest value text a read gives back.
inline constexpr size_t IniValueLimit = 259;

// True for text in an encoding the service does not read: UTF-16 or UTF-32, with a byte order
// mark or without one (NUL bytes in every other byte from the start). Such a file is neither read
// nor replaced, so encodings never mix. A NUL byte elsewhere only damages its line.
bool IniForeignEncoding(std::string_view text);

// One key and the value to write under it.
struct IniEntry {
    std::string_view key;
    std::string_view value;
};

// The text after "=" of key in section, without the blanks and tabs around it and cut to
// IniValueLimit characters; empty text for a present empty key; nothing when the section or the
// key is missing. Section and key names match without regard to case; the first matching section
// and, inside it, the first matching key count. Lines end in "\n", "\r\n" or a lone "\r"; a line
// holding a NUL byte is damaged, neither a header nor a key, and is kept as it is by a write.
std::optional<std::string> IniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The values of several keys, as IniReadValue gives each, found in one pass over the text.
std::vector<std::optional<std::string>> IniReadValues(std::string_view text,
                                                      std::string_view section,
                                                      std::span<const std::string_view> keys);

// Makes key in section read back as value (without the blanks around it): replaces the key's line
// where it stands, or adds the key after the last line of its section, or adds the section at the
// end. Every other line keeps its bytes; new lines take the text's own line ending, and in a text
// that has none yet newLineEnd (the platform's: "\r\n" on Windows). The key must hold no "=" nor
// begin with "[" or a blank; the value must hold no line break, no NUL byte and at most
// IniValueLimit characters.
void IniWriteValue(std::string& text, std::string_view section, std::string_view key,
                   std::string_view value, std::string_view newLineEnd = "\n");

// The same as IniWriteValue for each entry in turn, done in one pass over the text. The keys must
// differ from each other without regard to case.
void IniWriteValues(std::string& text, std::string_view section, std::span<const IniEntry> entries,
                    std::string_view newLineEnd = "\n");

// The text cut to at most room bytes where it can be, line by line: the first matching section's
// header and the first line of each of its keys are always kept; every other line is kept, in
// its order, while it fits in what is left, and a line of a section whose header is left out is
// left out too. Kept lines keep their bytes and line ends.
std::string IniKeepLinesWithin(std::string_view text, std::string_view section,
                               std::span<const std::string_view> keys, size_t room);
