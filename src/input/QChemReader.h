#pragma once

#include "common/LineReader.h"
#include "input/ExcitedStates.h"
#include "input/OutputReaders.h"

namespace quelvant {

// A Q-Chem output: "Welcome to Q-Chem" in its banner.
bool RecognisesQChem(const OutputHeader& header);

// The states of the last table of excited states ("TDDFT/TDA Excitation Energies", "TDDFT
// Excitation Energies" or "CIS Excitation Energies"; with rpa = true both TDA and RPA tables are
// printed and the RPA one, printed last, is used): the energy in eV and the strength as printed,
// the multiplicity, and the amplitudes "D(33) --> V(3)" with the virtual orbitals (counted from 1
// after the occupied ones) and the singly occupied ones S(n) turned into absolute numbers from the
// electron counts ("There are 35 alpha and 35 beta electrons"). RPA de-excitations ("Y:" lines)
// get the arrow "<-". Singlets and triplets stay in one list, in the printed order.
ExcitedStates ReadQChemStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
