#pragma once

#include <string>
#include <vector>

#include "spectrum/PlotState.h"
#include "spectrum/WavelengthSpectrum.h"

namespace quelvant {

// The two spectrum files: one row per sample, the grid value in a fixed field, a TAB, the sample
// in a scientific field, CR LF; no header, and "." in every locale so that any plotting program
// reads them.

// Fixed point with the given decimals, right-aligned in 10 characters (a longer text grows the
// field). Halves go away from zero, judged on the exact binary value of the double.
std::string FixedField(double value, int decimals);

// " 1.235E-0004": sign or blank, four significant digits rounded as FixedField rounds, and a
// signed four-digit exponent; 12 characters.
std::string ScientificField(double value);

// Point i of an n-point grid from low to high, exactly as the samples were computed on it.
using GridPoint = double (*)(double low, double high, int i, int n);

// Rows i = 0 .. n-1 of the grid from low to high (n = samples.size()) with the grid value written
// with the given decimals. A single sample is written at low.
std::string SpectrumFileText(GridPoint grid, double low, double high,
                             const std::vector<double>& samples, int decimals);

// SpectrumEv against the energy grid EnergyLow .. EnergyHigh in eV, 6 decimals.
std::string EnergySpectrumFileText(const PlotState& plot);

// SpectrumNm against its wavelength grid NmLow .. NmHigh in nm, 4 decimals, NmPointCount rows.
std::string WavelengthSpectrumFileText(const WavelengthSpectrum& nm);

}  // namespace quelvant
