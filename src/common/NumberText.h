#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelvant {

// Number text as fields, grids, messages and the ESI table show it. The decimal separator is the
// user's locale setting, passed in so that a computation never depends on a global locale.

// General format: at most 15 significant digits, no trailing zeros, fixed notation for
// magnitudes from 0.0001 up to below 1e15, otherwise scientific ("5E-5", "1E20").
std::string FloatToStr(double value, char decimalSeparator);

// What a text holds as a floating-point number: one, none, or one whose magnitude a double cannot
// hold (beyond about 1.8E308, or nearer to 0 than about 4.9E-324 without being 0).
enum class FloatText { Number, NotANumber, TooLarge, TooSmall };

// Reads the shape StrToFloat accepts; `value` is set only for FloatText::Number.
FloatText ReadFloatText(std::string_view text, char decimalSeparator, double& value);

// "0.70123", "-258.45", "12": a text of at most 15 digits with at most one period, an optional
// leading minus and nothing else, read in a few steps, as StrToFloat reads it; nothing for any
// other text (which StrToFloat may still read).
std::optional<double> ShortDecimal(std::string_view text);

// The message for a text that is no number, quoting it.
std::string FloatTextProblem(std::string_view text, FloatText kind);

// Optional blanks, sign, digits with at most one separator, optional exponent. Anything else, or
// a number out of the double's range, is an Error that quotes the text.
double StrToFloat(std::string_view text, char decimalSeparator);

// A decimal 32-bit integer with optional blanks and sign; anything else is an Error, with a
// message of its own for one beyond the 32-bit range.
int StrToInt(std::string_view text);

// Nearest integer, halves to the even neighbour. Throws when the result leaves the 64-bit range.
std::int64_t RoundHalfEven(long double value);

// A number read from a Gaussian log or a wavelength/f table: always with the period.
double FileNumber(std::string_view text);

// The shortest text, with a period, that reads back as exactly this double (CSV files, summaries).
std::string ShortestText(double value);

// A finite number written with a period, an optional sign and exponent, and nothing else around
// it, as measured-spectrum files write them; nullopt for anything else.
std::optional<double> PlainNumber(std::string_view text);

}  // namespace quelvant
