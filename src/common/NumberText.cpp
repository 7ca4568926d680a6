#include "common/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "common/Error.h"
#include "common/ErrorContext.h"

namespace quelvant {

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Checks the shape sign, digits with at most one separator, optional exponent, and returns the
// text with the separator replaced by a period, ready for from_chars. Empty on a bad shape.
std::string normalisedFloat(std::string_view text, char separator) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    bool digits = false;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += c;
            digits = true;
        } else if (c == separator && !seenSeparator) {
            out += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (!digits) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            out += text[i];
            expDigits = true;
        }
        if (!expDigits) return {};
    }
    if (i != text.size()) return {};
    return out;
}

// For a well-shaped text the double cannot hold: whether its magnitude is beyond the largest
// double or below the smallest, from the position of its first significant digit.
bool beyondLargest(const std::string& normal) {
    const std::size_t e = std::min(normal.find('e'), normal.size());
    const std::string mantissa = normal.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string::npos) return false;
    // Power of ten of the first significant digit.
    long power = firstDigit < point ? static_cast<long>(point - firstDigit) - 1
                                    : -static_cast<long>(firstDigit - point);
    long exponent = 0;
    for (std::size_t i = e + 1; i < normal.size(); ++i)
        if (normal[i] >= '0' && normal[i] <= '9' && exponent < 1000000)
            exponent = exponent * 10 + (normal[i] - '0');
    if (e + 1 < normal.size() && normal[e + 1] == '-') exponent = -exponent;
    return power + exponent >= 0;
}

// Whether the text is of the shape normalisedFloat checks and already as it would write it, so
// that from_chars reads it where it stands: "-0.46535", "1.5E-03", but not "+1" nor "1,5".
bool readsAsItStands(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digits = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == from) return false;
    }
    return i == text.size();
}

}  // namespace

// The whole number of the digits divided by the power of ten of the decimals: both are doubles
// exactly (below 2^53 and at most 1e15), and one division rounds correctly, so the value is the one
// from_chars gives.
std::optional<double> ShortDecimal(std::string_view text) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 15) return std::nullopt;
    const double value = static_cast<double>(whole) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

FloatText ReadFloatText(std::string_view text, char decimalSeparator, double& value) {
    // Nearly every number a file gives is read in place; the rest, and a number the double
    // cannot hold, go the long way.
    if (const std::string_view plain = trimBlanks(text); decimalSeparator == '.') {
        if (const std::optional<double> decimal = ShortDecimal(plain)) {
            value = *decimal;
            return FloatText::Number;
        }
        if (readsAsItStands(plain)) {
            const auto [ptr, ec] =
                std::from_chars(plain.data(), plain.data() + plain.size(), value);
            if (ec == std::errc() && ptr == plain.data() + plain.size()) return FloatText::Number;
        }
    }
    const std::string normal = normalisedFloat(trimBlanks(text), decimalSeparator);
    if (normal.empty()) return FloatText::NotANumber;
    const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range)
        return beyondLargest(normal) ? FloatText::TooLarge : FloatText::TooSmall;
    if (ec != std::errc() || ptr != normal.data() + normal.size()) return FloatText::NotANumber;
    return FloatText::Number;
}

std::string FloatTextProblem(std::string_view text, FloatText kind) {
    switch (kind) {
        case FloatText::TooLarge:
            return Quoted(text) + " is a number too large (beyond 1.79769313486232E308)";
        case FloatText::TooSmall:
            return Quoted(text) +
                   " is a number too small (closer to 0 than 4.94065645841247E-324, yet not 0)";
        default:
            return Quoted(text) + " is not a valid floating point value";
    }
}

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";

    // 15 significant digits, correctly rounded from the exact binary value. For a normal double the
    // shortest text that reads back as the value is that rounding whenever it has at most 15
    // digits: it lies within half a unit in the last place of the value, less than half a unit of
    // the 15th digit. Finding it is the quicker of the two. (A subnormal has fewer bits than that.)
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t shortestDigits =
        sci.find('e') - (sci.front() == '-' ? 1 : 0) - (sci.find('.') < sci.find('e') ? 1 : 0);
    if (shortestDigits > 15 || !std::isnormal(value)) {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        sci = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
    }
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const std::size_t ePos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    // At most 17 digits, and the text at most a sign, 15 digits, 14 zeros and a separator or
    // "0," and three zeros: both are written on the stack and the string made once.
    std::array<char, 24> digitRoom{};
    std::size_t count = 0;
    for (const char c : sci.substr(0, ePos))
        if (c != '.') digitRoom[count++] = c;
    while (count > 1 && digitRoom[count - 1] == '0') --count;
    const std::string_view digits(digitRoom.data(), count);

    std::array<char, 48> room{};
    char* out = room.data();
    const auto put = [&out](std::string_view text) {
        out = std::copy(text.begin(), text.end(), out);
    };
    const auto zeros = [&out](std::size_t n) { out = std::fill_n(out, n, '0'); };
    if (negative) *out++ = '-';
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = decimalSeparator;
            zeros(static_cast<std::size_t>(-exponent - 1));
            put(digits);
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                put(digits);
                zeros(whole - digits.size());
            } else {
                put(digits.substr(0, whole));
                *out++ = decimalSeparator;
                put(digits.substr(whole));
            }
        }
    } else {
        *out++ = digits[0];
        if (digits.size() > 1) {
            *out++ = decimalSeparator;
            put(digits.substr(1));
        }
        *out++ = 'E';
        out = std::to_chars(out, room.data() + room.size(), exponent).ptr;
    }
    return std::string(room.data(), out);
}

double StrToFloat(std::string_view text, char decimalSeparator) {
    double value = 0;
    const FloatText kind = ReadFloatText(text, decimalSeparator, value);
    if (kind != FloatText::Number) throw Error(FloatTextProblem(text, kind));
    return value;
}

int StrToInt(std::string_view text) {
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    if (!t.empty() && t.front() != '+') {
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (ec == std::errc() && ptr == t.data() + t.size()) return value;
        if (ec == std::errc::result_out_of_range && ptr == t.data() + t.size())
            throw Error(Quoted(text) + " is a whole number too large (beyond " +
                        (t.front() == '-' ? "-2147483648" : "2147483647") + ")");
    }
    throw Error(Quoted(text) + " is not a valid integer value");
}

std::int64_t RoundHalfEven(long double value) {
    // Nothing here changes the rounding mode: rint rounds as nearbyint does, halves to even, in
    // one instruction instead of a library call that saves and restores the floating-point state.
    const long double rounded = std::rint(value);
    if (!(rounded >= -9.2e18L && rounded <= 9.2e18L))
        throw Error("A number is too large to round to an integer");
    return static_cast<std::int64_t>(rounded);
}

double FileNumber(std::string_view text) {
    return StrToFloat(text, '.');
}

std::string ShortestText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> PlainNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace quelvant
