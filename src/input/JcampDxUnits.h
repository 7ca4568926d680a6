#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// What the labels of a JCAMP-DX file say about the kind of spectrum it holds. Each is a table in
// JcampDxUnits.cpp, so that a spelling met in the wild joins with one line.

// A label value as the tables compare it: upper case without blanks, so that "1/ CM" and
// "Nanometers" compare as the file means them.
std::string SqueezedUpper(std::string_view text);

// The x unit a ##XUNITS value names: a unit ("NANOMETERS", "1/CM", "EV"), a quantity word
// ("WAVENUMBERS") or both with the unit in parentheses ("Wavelength (nm)", "Energy (eV)"), case
// and blanks aside. A unit of another kind of spectrum (HZ, PPM, SECONDS, M/Z, ...) or a quantity
// that contradicts its unit is an Error saying that the file is not an optical spectrum; `where`
// opens the message (file and line).
MeasuredXUnit JcampXUnit(std::string_view value, const std::string& where);

// When a ##DATA TYPE value names a kind of spectrum this program does not draw (infrared, Raman,
// NMR, mass), what is wrong ("the file is an INFRARED SPECTRUM, not a UV-Vis or ECD spectrum");
// otherwise nothing. An unknown data type is left to the units to judge.
std::optional<std::string> ForeignDataType(std::string_view value);

// When a ##YUNITS value is a measure no absorption or ECD spectrum is given in (transmittance),
// what is wrong; otherwise nothing. Absorbance, epsilon, its logarithm and the ECD units (delta
// epsilon, millidegrees, theta) all pass.
std::optional<std::string> ForeignYUnit(std::string_view value);

}  // namespace quelvant
