#pragma once

#include <string>

#include "input/ExcitationTable.h"
#include "spectrum/EcdSamples.h"

namespace quelvant {

// The ECD spectrum as CSV: a header row
// energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1 (then "experiment", the
// measured ECD scaled as the window draws it, empty where nothing was measured, when one is
// loaded), one row per grid point, numbers as the other CSV files write them, LF line ends.
std::string EcdCsvText(const EcdSamples& samples);

// The states as CSV, one row per state:
// state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,r_length,label, an empty cell
// where the output prints nothing (a rotatory strength, a label).
std::string StatesCsvText(const ExcitationTable& table);

}  // namespace quelvant
