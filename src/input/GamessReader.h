#pragma once

#include "common/LineReader.h"
#include "input/ExcitedStates.h"
#include "input/OutputReaders.h"

namespace quelvant {

// A GAMESS (US) output: "GAMESS VERSION = 30 SEP 2018 (R3)" in its banner, and no Firefly banner
// (Firefly's header also names the GAMESS versions it grew from).
bool RecognisesGamess(const OutputHeader& header);
// A Firefly (formerly PC GAMESS) output: "Firefly version 8.0.1" or "PC GAMESS version" in its
// banner.
bool RecognisesFirefly(const OutputHeader& header);

// Both programs print excited states in one of two layouts, and both are read:
// - the TD-DFT state blocks of GAMESS (US): "STATE #   1  ENERGY =    4.487681 EV", "OSCILLATOR
//   STRENGTH =", "SYMMETRY OF STATE =", and rows "OCC VIR X(I->A) Y(A->I)" whose Y amplitude is a
//   de-excitation; the rounded SUMMARY table and the excited-to-excited table are passed over;
// - the "EXCITED STATE   1  ENERGY= ... SPACE SYM = BU" blocks of CIS (GAMESS) and TD-DFT
//   (Firefly), with rows "FROM MO  TO MO  coefficient" (Firefly prints a de-excitation as a row
//   with the orbitals reversed), whose energies stand in the table that follows ("CI-SINGLES
//   EXCITATION ENERGIES", "TDDFT EXCITATION ENERGIES": multiplicity and irrep fused, "1BU"; the
//   wavenumber column is used) and whose f is the table's, or the "OSCILLATOR STRENGTH" of each
//   "TRANSITION FROM THE GROUND STATE TO EXCITED STATE n".
// Orbital numbers are absolute. The states of the last run of the file are used.
ExcitedStates ReadGamessStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
