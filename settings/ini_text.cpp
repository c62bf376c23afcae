// Reading and replacing keyed values in INI text, keeping every other byte as it was.
#include "settings/ini_text.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view Blanks = " \t";

// One line of the text: its content [begin, end) without the line break, and where the next
// line starts. A line ends in "\n", "\r\n" or a lone "\r" (old Mac files); a line that runs to the
// end of the text, or whose only end is a "\r" ending the text, is the unterminated last one.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    bool terminated = false;
};

// A UTF-8 byte order mark, as editors may put at the start, is not part of the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The next "\n" and "\r" at or after the start of the line last taken, or the text's size where
// there is none: each is searched again only once passed, so that a text holding one kind of line
// end only is not searched again and again for the other.
struct LineScan {
    std::string_view text;
    size_t lf = 0;
    size_t cr = 0;
};

size_t NextOf(std::string_view text, char c, size_t from, size_t found) {
    return found >= from ? found : std::min(text.find(c, from), text.size());
}

LineScan StartScan(std::string_view text) {
    return {text, std::min(text.find('\n'), text.size()), std::min(text.find('\r'), text.size())};
}

Line LineAt(LineScan& scan, size_t begin) {
    const std::string_view text = scan.text;
    if (begin == 0 && text.starts_with(ByteOrderMark)) begin = ByteOrderMark.size();
    scan.lf = NextOf(text, '\n', begin, scan.lf);
    scan.cr = NextOf(text, '\r', begin, scan.cr);
    const size_t lf = scan.lf, cr = std::min(scan.cr, lf);
    if (cr + 1 < lf) return {begin, cr, cr + 1, true};  // a lone carriage return
    if (lf < text.size()) return {begin, cr, lf + 1, true};
    return {begin, cr, text.size(), false};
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

// A line holding a NUL byte is damaged: neither a header nor a key, kept as it is.
bool Damaged(std::string_view content) {
    return content.find('\0') != std::string_view::npos;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view content) {
    if (Damaged(content)) return std::nullopt;
    const std::string_view s = Trimmed(content);
    if (s.empty() || s.front() != '[') return std::nullopt;
    const size_t close = s.find(']');
    return Trimmed(s.substr(1, close == std::string_view::npos ? s.npos : close - 1));
}

// The key name of a key line, or nothing for a header, a damaged line or a line without "=".
std::optional<std::string_view> KeyName(std::string_view content) {
    if (Damaged(content) || HeaderName(content)) return std::nullopt;
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trimmed(content.substr(0, eq));
}

// Where the section and, inside it, each key lie.
struct Place {
    bool sectionFound = false;
    Line header;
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
    LineScan scan = StartScan(text);
    for (size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(scan, pos);
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        pos = line.next;
        const auto header = HeaderName(content);
        if (!place.sectionFound) {
            if (!header || !SameName(*header, section)) continue;
            place.sectionFound = true;
            place.header = place.lastFilled = line;
            continue;
        }
        if (header) break;
        if (!Trimmed(content).empty()) place.lastFilled = line;
        const auto name = KeyName(content);
        if (name && MatchKey(place, keys, *name, line) && --missing == 0) break;
    }
    return place;
}

// The ending of the text's first line; a text whose only line end is a carriage return ending
// the text is taken for one ended with "\r\n"; a text with no line end yet takes newLineEnd. A lone
// carriage return is taken only where the text holds no "\n": put before one, it would join it
// into a single line end.
std::string_view LineEndOf(std::string_view text, std::string_view newLineEnd) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return newLineEnd;
    if (text[end] == '\n') return "\n";
    const bool loneCr = end + 1 < text.size() && text[end + 1] != '\n';
    return loneCr && text.find('\n', end) == std::string_view::npos ? "\r" : "\r\n";
}

// Ends an unterminated last line, so that a line can follow it: a carriage return that ends the
// text becomes the text's own line end. A byte order mark alone is no line.
void TerminateLastLine(std::string& text, std::string_view lineEnd) {
    if (text.empty() || text.back() == '\n' || text == ByteOrderMark) return;
    if (text.back() != '\r') {
        text += lineEnd;
    } else if (lineEnd != "\r") {
        text += '\n';
    }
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

// Where a line's bytes start: the first line's include the byte order mark before it.
size_t StartOf(std::string_view text, const Line& line) {
    return line.begin == ByteOrderMark.size() && text.starts_with(ByteOrderMark) ? 0 : line.begin;
}

// The lines that are always kept, by where they begin, and their bytes in all.
struct KeptLines {
    std::vector<size_t> begins;  // in order
    size_t bytes = 0;
};

KeptLines LinesToKeep(std::string_view text, const Place& place) {
    KeptLines kept;
    if (!place.sectionFound) return kept;
    kept.begins.push_back(place.header.begin);
    for (const auto& key : place.keys)
        if (key) kept.begins.push_back(key->begin);
    std::sort(kept.begins.begin(), kept.begins.end());
    kept.bytes = place.header.next - StartOf(text, place.header);
    for (const auto& key : place.keys)
        if (key) kept.bytes += key->next - key->begin;
    return kept;
}

std::vector<std::string_view> KeysOf(std::span<const IniEntry> entries) {
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const IniEntry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}

// UTF-16 or UTF-32 text without a byte order mark: its ASCII characters put a NUL into most
// bytes of one parity (the high bytes) from the start, and not into most of the other. A NUL
// here and there, or a run of them (a file zeroed by a crash), is damage, not an encoding.
bool WideWithoutMark(std::string_view text) {
    const std::string_view head = text.substr(0, 64);
    if (head.size() < 2) return false;
    std::array<size_t, 2> nuls{}, bytes{};
    for (size_t i = 0; i < head.size(); ++i) {
        ++bytes[i % 2];
        if (head[i] == '\0') ++nuls[i % 2];
    }
    const auto mostlyNul = [&](size_t parity) { return 4 * nuls[parity] >= 3 * bytes[parity]; };
    return mostlyNul(0) != mostlyNul(1);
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

std::string IniKeepLinesWithin(std::string_view text, std::string_view section,
                               std::span<const std::string_view> keys, size_t room) {
    const KeptLines kept = LinesToKeep(text, Locate(text, section, keys));
    size_t left = room > kept.bytes ? room - kept.bytes : 0;
    std::string out;
    out.reserve(std::min(text.size(), room));
    bool sectionLeftOut = false;
    size_t nextKept = 0;
    LineScan scan = StartScan(text);
    for (size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(scan, pos);
        const std::string_view bytes = text.substr(pos, line.next - pos);
        const bool first = pos == 0;
        pos = line.next;
        if (nextKept < kept.begins.size() && kept.begins[nextKept] == line.begin) {
            ++nextKept;
            sectionLeftOut = false;
            out += bytes;
            continue;
        }
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        const bool header = HeaderName(content).has_value();
        if (header) sectionLeftOut = bytes.size() > left;
        // A line that begins with the bytes of a byte order mark would become one at the start.
        const bool wouldBeMark = !first && out.empty() && bytes.starts_with(ByteOrderMark);
        if (sectionLeftOut || bytes.size() > left || wouldBeMark) continue;
        left -= bytes.size();
        out += bytes;
    }
    return out;
}

bool IniForeignEncoding(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
           text.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || WideWithoutMark(text);
}
