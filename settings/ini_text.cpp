// Reading and replacing keyed values in INI text, keeping every other byte as it was.
#include "settings/ini_text.h"

#include <algorithm>

namespace {

constexpr std::string_view Blanks = " \t";

// One line of the text: its content [begin, end) without the line break, and where the next
// line starts. A line without a "\n" is the last one.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    bool terminated = false;
};

// A UTF-8 byte order mark, as editors may put at the start, is not part of the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

Line LineAt(std::string_view text, size_t begin) {
    if (begin == 0 && text.starts_with(ByteOrderMark)) begin = ByteOrderMark.size();
    Line line{begin, text.size(), text.size(), false};
    const size_t lf = text.find('\n', begin);
    if (lf != std::string_view::npos) {
        line.end = lf;
        line.next = lf + 1;
        line.terminated = true;
    }
    if (line.end > begin && text[line.end - 1] == '\r') --line.end;
    return line;
}

std::string_view Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view content) {
    const std::string_view s = Trimmed(content);
    if (s.empty() || s.front() != '[') return std::nullopt;
    const size_t close = s.find(']');
    return Trimmed(s.substr(1, close == std::string_view::npos ? s.npos : close - 1));
}

// The key name of a key line, or nothing for a header or a line without "=".
std::optional<std::string_view> KeyName(std::string_view content) {
    if (HeaderName(content)) return std::nullopt;
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trimmed(content.substr(0, eq));
}

// Where the section and, inside it, each key lie.
struct Place {
    bool sectionFound = false;
    Line lastFilled;  // the section's last non-blank line, its header at least
    std::vector<std::optional<Line>> keys;  // the first line of each key, in the order asked
};

// Marks line as the line of the first key it names that has no line yet; true when it did.
bool MatchKey(Place& place, std::span<const std::string_view> keys, std::string_view name,
              const Line& line) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (place.keys[i] || !SameName(name, keys[i])) continue;
        place.keys[i] = line;
        return true;
    }
    return false;
}

// One pass: the first matching section, its last non-blank line, and the keys inside it. The
// pass ends at the next header, or once every key is found.
Place Locate(std::string_view text, std::string_view section,
             std::span<const std::string_view> keys) {
    Place place;
    place.keys.resize(keys.size());
    size_t missing = keys.size();
    for (size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        pos = line.next;
        const auto header = HeaderName(content);
        if (!place.sectionFound) {
            if (!header || !SameName(*header, section)) continue;
            place.sectionFound = true;
            place.lastFilled = line;
            continue;
        }
        if (header) break;
        if (!Trimmed(content).empty()) place.lastFilled = line;
        const auto name = KeyName(content);
        if (name && MatchKey(place, keys, *name, line) && --missing == 0) break;
    }
    return place;
}

// The ending of the text's first line; a text whose only line ends in a carriage return is ended
// with "\r\n" too, so that the lines added after it match; a text with no line end yet takes
// newLineEnd.
std::string_view LineEndOf(std::string_view text, std::string_view newLineEnd) {
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return text.ends_with('\r') ? "\r\n" : newLineEnd;
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Ends an unterminated last line, so that a line can follow it. A byte order mark alone is no
// line.
void TerminateLastLine(std::string& text, std::string_view lineEnd) {
    if (text.empty() || text.back() == '\n' || text == ByteOrderMark) return;
    text += text.back() == '\r' ? std::string_view("\n") : lineEnd;
}

std::string KeyLine(const IniEntry& entry) {
    std::string line(entry.key);
    line += '=';
    line += entry.value;
    return line;
}

// The lines of the keys the section lacks, in order, each ended with lineEnd.
std::string MissingKeyLines(const Place& place, std::span<const IniEntry> entries,
                            std::string_view lineEnd) {
    std::string lines;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!place.keys[i]) lines += KeyLine(entries[i]) + std::string(lineEnd);
    return lines;
}

// The text with each found key's line replaced, copied up to (not including) the offset end.
size_t CopyReplacingKeys(std::string_view text, const Place& place,
                         std::span<const IniEntry> entries, std::string& out) {
    std::vector<size_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (place.keys[i]) found.push_back(i);
    std::sort(found.begin(), found.end(),
              [&](size_t a, size_t b) { return place.keys[a]->begin < place.keys[b]->begin; });
    size_t copied = 0;
    for (size_t i : found) {
        const Line& line = *place.keys[i];
        out.append(text.substr(copied, line.begin - copied));
        out += KeyLine(entries[i]);
        copied = line.end;
    }
    return copied;
}

std::vector<std::string_view> KeysOf(std::span<const IniEntry> entries) {
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const IniEntry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}

}  // namespace

std::vector<std::optional<std::string>> IniReadValues(std::string_view text,
                                                      std::string_view section,
                                                      std::span<const std::string_view> keys) {
    const Place place = Locate(text, section, keys);
    std::vector<std::optional<std::string>> values(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!place.keys[i]) continue;
        const Line& line = *place.keys[i];
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        values[i] =
            std::string(Trimmed(content.substr(content.find('=') + 1)).substr(0, IniValueLimit));
    }
    return values;
}

std::optional<std::string> IniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    return IniReadValues(text, section, std::span(&key, 1)).front();
}

void IniWriteValues(std::string& text, std::string_view section, std::span<const IniEntry> entries,
                    std::string_view newLineEnd) {
    if (entries.empty()) return;
    const std::string_view lineEnd = LineEndOf(text, newLineEnd);
    const Place place = Locate(text, section, KeysOf(entries));
    const std::string added = MissingKeyLines(place, entries, lineEnd);
    std::string out;
    out.reserve(text.size() + added.size() + 64 * entries.size());
    const size_t copied = CopyReplacingKeys(text, place, entries, out);
    // Added keys follow the section's last non-blank line, or a new section at the end.
    const bool insideText = place.sectionFound && place.lastFilled.terminated;
    const size_t at = insideText ? place.lastFilled.next : text.size();
    out.append(std::string_view(text).substr(copied, at - copied));
    if (!added.empty() && !insideText) {
        TerminateLastLine(out, lineEnd);
        if (!place.sectionFound) out.append("[").append(section).append("]").append(lineEnd);
    }
    out += added;
    out.append(std::string_view(text).substr(at));
    text = std::move(out);
}

void IniWriteValue(std::string& text, std::string_view section, std::string_view key,
                   std::string_view value, std::string_view newLineEnd) {
    const IniEntry entry{key, value};
    IniWriteValues(text, section, std::span(&entry, 1), newLineEnd);
}

bool IniForeignEncoding(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
           text.find('\0') != std::string_view::npos;
}
