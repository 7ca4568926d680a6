#pragma once

#include <string_view>

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "input/ProgramStates.h"

namespace quelvant {

// A Psi4 output names itself in its banner: "Psi4: An Open-Source Ab Initio Electronic Structure
// Package" ("PSI4:" in the oldest versions).
bool IsPsi4Banner(std::string_view line);

// The states of the last TDSCF table of a Psi4 output (1.4 and later), from the reader's next line
// on: per row of "#  Sym: GS->ES (Trans)  au  eV  au  au (length)  au (velocity) ..." the energy
// in eV and the length-gauge oscillator strength, the excited state's irrep and, for a restricted
// reference, the multiplicity of "(1 B2)" / "(3 B2)". The contributions under each "Excited State
// n (1 B2):" heading ("3a1  ->   2b2     0.871549 (75.960%)", "<-" for a de-excitation, "(a)" /
// "(b)" or an "Alpha orbitals:" / "Beta orbitals:" heading for the spin) are numbered within
// their irrep: they become absolute numbers through the orbital energies printed before the
// table, in which Psi4 lists the orbitals by energy.
ProgramStates ReadPsi4Output(LineReader& reader);

// The entry in the table of readers.
bool RecognisesPsi4(const OutputHeader& header);
ExcitedStates ReadPsi4States(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
