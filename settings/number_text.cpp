// Writing a number as settings text, and reading the number a settings text holds.
#include "settings/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "maze/fit.h"

std::string NumberText(int32_t value) {
    return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Value of c as a digit of radix, or -1 when it is none.
int DigitValue(char c, int radix) {
    int value = -1;
    if (IsDigit(c)) value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < radix ? value : -1;
}

int RadixOfLetter(char c) {
    switch (c) {
        case 'H':
        case 'h':
            return 16;
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            return 8;
        case 'B':
        case 'b':
            return 2;
        default:
            return 0;
    }
}

// The "&" forms: text starts just after the "&".
int32_t RadixNumber(std::string_view text) {
    int radix = text.empty() ? 8 : RadixOfLetter(text.front());
    if (radix != 0) {
        if (!text.empty()) text.remove_prefix(1);
    } else {
        radix = 8;  // the character itself is the first octal digit
    }
    int64_t value = 0;
    for (char c : text) {
        const int digit = DigitValue(c, radix);
        if (digit < 0) break;
        value = std::min(value * radix + digit, Int32Max);
    }
    return static_cast<int32_t>(value);
}

// The decimal form, scanned once: where its parts lie in the text.
struct DecimalScan {
    bool negative = false;
    std::string mantissa;   // digits and the point, as written
    int64_t exponent = 0;   // saturated far beyond any useful value
    int64_t magnitude = 0;  // value lies in [10^(magnitude-1), 10^magnitude) before the exponent
    bool hasDigits = false;
    bool nonZero = false;
};

size_t ScanSign(std::string_view text, size_t i, bool& negative) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

size_t ScanMantissa(std::string_view text, size_t i, DecimalScan& scan) {
    bool point = false;
    int64_t integerDigits = 0, leadingFractionZeros = 0;
    bool& significant = scan.nonZero;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            scan.hasDigits = true;
            significant = significant || c != '0';
            if (!point && significant) ++integerDigits;
            if (point && !significant) ++leadingFractionZeros;
        } else {
            break;
        }
        scan.mantissa += c;
    }
    scan.magnitude = integerDigits > 0 ? integerDigits : -leadingFractionZeros;
    return i;
}

// An exponent counts only when at least one digit follows its letter and sign.
size_t ScanExponent(std::string_view text, size_t i, DecimalScan& scan) {
    if (i >= text.size() || (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd'))
        return i;
    bool negative = false;
    size_t j = ScanSign(text, i + 1, negative);
    if (j >= text.size() || !IsDigit(text[j])) return i;
    int64_t exponent = 0;
    for (; j < text.size() && IsDigit(text[j]); ++j)
        exponent = std::min<int64_t>(exponent * 10 + (text[j] - '0'), 1'000'000);
    scan.exponent = negative ? -exponent : exponent;
    return j;
}

int32_t DecimalNumber(std::string_view text) {
    DecimalScan scan;
    size_t i = ScanSign(text, 0, scan.negative);
    i = ScanMantissa(text, i, scan);
    if (!scan.hasDigits) return 0;
    ScanExponent(text, i, scan);
    if (!scan.nonZero) return 0;
    const int64_t position = scan.magnitude + scan.exponent;
    // Below 0.1 rounds to 0; from 1e10 on the value lies beyond the 32-bit range.
    if (position < 0) return 0;
    if (position > 10) return scan.negative ? std::numeric_limits<int32_t>::min() : Int32Max;
    const std::string exact = scan.mantissa + "e" + std::to_string(scan.exponent);
    double value = 0;
    std::from_chars(exact.data(), exact.data() + exact.size(), value);
    return RoundHalfEven(scan.negative ? -value : value);
}

}  // namespace

int32_t NumberOfText(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    if (text.front() == '&') return RadixNumber(text.substr(1));
    return DecimalNumber(text);
}
