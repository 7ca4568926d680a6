#pragma once

#include <string>

#include "spectrum/SpectrumSamples.h"

namespace quelvant {

// A spectrum as CSV for spreadsheets and scripts: a header row
// energy_eV,wavelength_nm,wavenumber_cm-1,f_per_eV,epsilon_L_mol-1_cm-1 (then S1, S2, ... with
// the bands), one row per grid point, each number the shortest text that reads back as the same
// double, "." in every locale, UTF-8 with LF line ends. A coordinate that does not exist (the
// wavelength of 0 eV) is an empty field.
std::string SpectrumCsvText(const SpectrumSamples& samples, bool withBands);
void WriteSpectrumCsv(const std::string& path, const SpectrumSamples& samples, bool withBands);

}  // namespace quelvant
