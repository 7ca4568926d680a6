#pragma once

#include "common/LineReader.h"
#include "input/ExcitedStates.h"
#include "input/OutputReaders.h"

namespace quelvant {

// An NWChem output: "Northwest Computational Chemistry Package" in its banner.
bool RecognisesNwchem(const OutputHeader& header);

// The roots of the last TDDFT module of the output ("Root   1 singlet b.u   0.19 a.u.   5.3354
// eV"), in the printed order: the energy in eV, the dipole oscillator strength ("Dipole Oscillator
// Strength", or "Oscillator Strength" in older versions; 0 for a root that prints none, such as a
// triplet) and the amplitudes "Occ.  34  bg  ---  Virt.  36  au   0.68 X" (orbital numbers are
// absolute; a trailing Y marks a de-excitation).
ExcitedStates ReadNwchemStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
