#pragma once

#include <string>

#include "shell/Fields.h"

namespace quelvant {

// The band width as chemists also give it: the full width at half maximum, in eV or in cm-1.
// Sigma stays the one stored width; these only read and write it.
enum class WidthUnit { Ev, Cm };

// The message a width of no size gets, wherever it is typed.
inline constexpr const char* kSigmaMustBePositive = "Sigma must be positive!!";

// Sigma for a full width typed as `text` in `unit`, with the decimal separator sep. A text that
// is no number is an Error naming `what` (the option or the caption it was typed under); a
// width of 0 or less is refused with kSigmaMustBePositive.
double SigmaOfFwhmText(const std::string& text, WidthUnit unit, char sep, const std::string& what);

// Sigma's full width in `unit`, as a field shows it ("" when Sigma is no number).
std::string FwhmTextOfSigma(const Fields& fields, WidthUnit unit, char sep);

// Types Sigma's text for the full width into the Sigma field (without leaving it).
void TypeSigmaOfFwhm(Fields& fields, const std::string& text, WidthUnit unit, char sep,
                     const std::string& what);

}  // namespace quelvant
