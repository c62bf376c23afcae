// Reading and replacing keyed values in INI text, keeping every other byte as it was.
#include "settings/ini_text.h"

namespace {

constexpr std::string_view Blanks = " \t";

#ifdef _WIN32
constexpr std::string_view PlatformLineEnd = "\r\n";
#else
constexpr std::string_view PlatformLineEnd = "\n";
#endif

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

bool IsKeyLine(std::string_view content, std::string_view key) {
    if (HeaderName(content)) return false;
    const size_t eq = content.find('=');
    return eq != std::string_view::npos && SameName(Trimmed(content.substr(0, eq)), key);
}

// Where the section and, inside it, the key lie.
struct Place {
    bool sectionFound = false;
    Line lastFilled;  // the section's last non-blank line, its header at least
    bool keyFound = false;
    Line keyLine;
};

Place Locate(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    for (size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        const auto header = HeaderName(content);
        if (place.sectionFound && header) break;
        if (!place.sectionFound && header && SameName(*header, section)) {
            place.sectionFound = true;
            place.lastFilled = line;
        } else if (place.sectionFound) {
            if (!Trimmed(content).empty()) place.lastFilled = line;
            if (IsKeyLine(content, key)) {
                place.keyFound = true;
                place.keyLine = line;
                break;
            }
        }
        pos = line.next;
    }
    return place;
}

std::string_view LineEndOf(std::string_view text) {
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return PlatformLineEnd;
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Ends an unterminated last line, so that a line can follow it.
void TerminateLastLine(std::string& text, std::string_view lineEnd) {
    if (text.empty() || text.back() == '\n') return;
    text += text.back() == '\r' ? std::string_view("\n") : lineEnd;
}

}  // namespace

std::optional<std::string> IniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    const Place place = Locate(text, section, key);
    if (!place.keyFound) return std::nullopt;
    const Line& line = place.keyLine;
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    return std::string(Trimmed(content.substr(content.find('=') + 1)).substr(0, IniValueLimit));
}

void IniWriteValue(std::string& text, std::string_view section, std::string_view key,
                   std::string_view value) {
    const std::string_view lineEnd = LineEndOf(text);
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const Place place = Locate(text, section, key);
    if (place.keyFound) {
        text.replace(place.keyLine.begin, place.keyLine.end - place.keyLine.begin, keyLine);
    } else if (place.sectionFound) {
        size_t at = place.lastFilled.next;
        if (!place.lastFilled.terminated) {
            TerminateLastLine(text, lineEnd);
            at = text.size();
        }
        text.insert(at, keyLine + std::string(lineEnd));
    } else {
        TerminateLastLine(text, lineEnd);
        text += "[" + std::string(section) + "]" + std::string(lineEnd) + keyLine +
                std::string(lineEnd);
    }
}
