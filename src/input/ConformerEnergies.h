#pragma once

#include <optional>
#include <string>

#include "common/LineReader.h"

namespace quelvant {

// The energies (hartree) an output states for its molecule, as a conformer ensemble weighs it.
struct ConformerEnergies {
    // Gaussian: the last "SCF Done:" before the excitation listing used (the last one); ORCA:
    // the last "FINAL SINGLE POINT ENERGY".
    std::optional<double> Electronic;
    // Of a frequency job: Gaussian's "Sum of electronic and thermal Free Energies=", ORCA's
    // "Final Gibbs free energy" (the last one).
    std::optional<double> Gibbs;
};

// Reads the energies from a Gaussian or ORCA output, line by line. A marker line whose number
// cannot be read is an Error naming the file and line.
ConformerEnergies ScanConformerEnergies(LineReader& reader);

// What the scan looks for, as a message names it ("the last \"SCF Done:\" before the excited
// states, or ORCA's \"FINAL SINGLE POINT ENERGY\"").
std::string ElectronicEnergySought();
std::string GibbsEnergySought();

}  // namespace quelvant
