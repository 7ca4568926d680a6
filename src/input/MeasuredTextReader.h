#pragma once

#include <string>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// Reads a spectrum written as text or CSV by any spectrometer: two numbers per line (x, y) with
// the period as decimal separator, separated by commas, semicolons, tabs or blanks. Lines before
// the first data line that are not two numbers (titles, column headers) are skipped; the first
// of them that names an x unit ("nm", "eV", "cm-1", "1/cm", "um") sets it, and a header with
// separated columns also gives the y unit. Without such a header the unit stays empty: the
// caller asks for it. After the first data line, a line that is not two numbers is an Error
// naming the file and line; blank lines are skipped everywhere. The photon energies are left
// empty.
MeasuredSpectrum ReadMeasuredText(const std::string& path);

}  // namespace quelvant
