#pragma once

#include <string>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// The measured spectrum as read: the header "x,y,energy_eV", then per point x and y in the file's
// own units after its factors and the photon energy in eV, each in the shortest text that reads
// back as the same double, with a period in every locale; lines end with CR LF.
std::string ExperimentCsvText(const MeasuredSpectrum& measured);
void WriteExperimentCsv(const std::string& path, const MeasuredSpectrum& measured);

}  // namespace quelvant
