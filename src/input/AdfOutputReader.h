#pragma once

#include <string_view>

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "input/ProgramStates.h"

namespace quelvant {

// An ADF output prints the banner "Amsterdam Density Functional  (ADF)".
bool IsAdfBanner(std::string_view line);

// The states of an ADF TDDFT run from the reader's next line on: the rows of each
// "All SINGLET-SINGLET excitation energies" (or SINGLET-TRIPLET) summary, in its order, with
// their eV and f; the per-irrep tables round differently and give only the contributions, which
// are matched to the summary by irrep and order within it. The coefficient is the unsigned
// square root of the printed weight (the weights of a state sum to 1). Orbitals "2b.g" are
// numbered within their irrep; they are made absolute from the last "Orbital Energies, all
// Irreps" listing, or keep ADF's text where no such listing numbers every irrep from 1.
ProgramStates ReadAdfOutput(LineReader& reader);

// The entry in the table of readers.
bool RecognisesAdf(const OutputHeader& header);
ExcitedStates ReadAdfStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
