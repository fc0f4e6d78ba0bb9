/*
 * Converts between floats and text using the C library's number functions. FloatToText finds the
 * digits by trial, builds a fixed and a scientific spelling from them and returns the shorter.
 * TextToFloat screens the characters before strtof sees them, then checks that the parse used them
 * all.
 */
#include "engine/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FloatToText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back exactly.
    char buf[48];
    // Nine significant digits are enough to identify any float, so the loop ends with text that
    // reads back. For 1.6 the first try gives "2e+00", which fails, and the second gives
    // "1.6e+00".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    std::string sci(buf);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    // Scientific as to_chars writes it: at least two exponent digits.
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + exp;
    std::string fixed;
    if (exponent >= 0) {
        // The number of digits before the point. 12.5 has digits "125" and exponent 1, so whole is
        // 2 and the text splits into "12.5".
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            // A whole number is written exactly (as to_chars does), not padded with zeros.
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
            fixed = buf;
        }
        else {
            fixed = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // The exponent counts the point too, hence one zero fewer: 0.05 is digit "5" with exponent
        // -2, giving one zero and "0.05".
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // A tie goes to the fixed form: 10000 stays "10000" because "1e+04" is as long, while 100000
    // becomes "1e+05".
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::optional<float> TextToFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        // strtof alone would also take leading spaces, hexadecimal and "infinity"; the missing
        // space, 'x', 't' and 'y' keep those out.
        bool ok = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+' ||
                  c == 'i' || c == 'n' || c == 'f' || c == 'a' || c == 'I' || c == 'N' || c == 'F' || c == 'A';
        if (!ok) return std::nullopt;
    }
    if (text[0] == '+') return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    // strtof sets errno only on an error, so a stale ERANGE from an earlier call would otherwise
    // reject a good value.
    errno = 0;
    float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;  // out of range
    return value;
}

}  // namespace engine
