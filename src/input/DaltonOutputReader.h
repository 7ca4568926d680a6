#pragma once

#include <string_view>

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "input/ProgramStates.h"

namespace quelvant {

// A DALTON output opens with the banner "Dalton - An Electronic Structure Program" and says
// "This is output from DALTON 2015.1".
bool IsDaltonBanner(std::string_view line);

// The linear-response states of a DALTON output from the reader's next line on. DALTON prints
// them symmetry by symmetry; they are listed by energy, each keeping its number within its
// symmetry ("Singlet-Bu(2)"). f is the sum of the "Oscillator strength (LENGTH)" lines of the
// state's Cartesian components, 0 for a symmetry no dipole component reaches. Orbitals
// "27(2)" are numbered symmetry block by symmetry block; they are made absolute (ordered by
// energy) from the orbital energies printed before, or keep DALTON's text where those do not
// reach them. The coefficient is the "(r s) operator" amplitude.
ProgramStates ReadDaltonOutput(LineReader& reader);

// The entry in the table of readers.
bool RecognisesDalton(const OutputHeader& header);
ExcitedStates ReadDaltonStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
