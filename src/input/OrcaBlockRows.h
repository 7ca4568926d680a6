#pragma once

#include <string>
#include <vector>

#include "common/LineReader.h"
#include "input/ExcitationTable.h"
#include "input/ExcitedStates.h"
#include "input/GaussianLogReader.h"
#include "input/OrcaOutputReader.h"

namespace quelvant {

// The states of an ORCA output as the excitation table holds them: the reader's wavenumber,
// wavelength, energy and f, in the table's order.
ExcitationTable OrcaExcitationTable(const OrcaOutput& output, const std::string& path);

// The excitation block of an ORCA output in the rows a Gaussian log gives, so that the ESI
// records are built the same way: per state of the table a state row ("Excited", "State", "n:",
// the multiplicity and symmetry, eV, "eV", nm, "nm", "f=..."), its orbital pairs as contribution
// rows (ORCA's orbital numbers, the arrow, the CI coefficient c, the weight in the free column)
// and a blank row. Orbital tokens are OrcaOrbitalToken's.
BlockRows OrcaBlockRows(const OrcaOutput& output);

// The output's entry in the table of readers: the states with the values of ORCA's own table
// (its wavenumber as printed), their rows, and the reader's messages.
ExcitedStates ReadOrcaStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
