#pragma once

#include <string_view>

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "input/ProgramStates.h"

namespace quelvant {

// TURBOMOLE's modules print their name, the host and ": TURBOMOLE rev. V7.4.1" on their first
// lines; the exspectrum table file opens with "# Excitation spectrum".
bool IsTurbomoleBanner(std::string_view line);
bool IsExspectrumTitle(std::string_view line);

// The states of a TURBOMOLE output from the reader's next line on, whichever of the three it is:
// - the exspectrum table: energy in eV and the length-gauge f of each row; no contributions;
// - a ricc2 run: the last excitation table with "%t1 %t2" columns (the converged CC2 or ADC(2)
//   states, not the CCS pre-optimisation), the length-gauge f of each "Transition" block and the
//   amplitudes of the "RE0" blocks, whose "index" column is the absolute orbital number;
// - an escf run: each "n singlet a excitation" block, "Excitation energy / eV", the length
//   representation of the oscillator strength and the "Dominant contributions", whose
//   |coeff.|^2*100 gives the unsigned coefficient sqrt(percent / 100).
// Orbital numbers within an irrep are absolute only when the molecule has one irrep; otherwise
// the orbitals keep TURBOMOLE's labels ("7a1") and a note says so.
ProgramStates ReadTurbomoleOutput(LineReader& reader);

// The entry in the table of readers.
bool RecognisesTurbomole(const OutputHeader& header);
ExcitedStates ReadTurbomoleStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
