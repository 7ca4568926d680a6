#pragma once

#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "input/ProgramStates.h"

namespace quelvant {

// A Jaguar output names itself in its banner: "Jaguar version 8.3, release 13".
bool IsJaguarBanner(std::string_view line);

// The states of a Jaguar TDDFT or CIS run, from the reader's next line on: each
// "Excited State   n:   5.3923 eV   229.93 nm" block with its "34 =>  36   0.75109" pairs (CI
// coefficients, orbitals numbered from 1 as the SCF orders them) and its
// "Oscillator strength, f=" line.
ProgramStates ReadJaguarOutput(LineReader& reader);

// The entry in the table of readers.
bool RecognisesJaguar(const OutputHeader& header);
ExcitedStates ReadJaguarStates(LineReader& reader, ReaderNotes& notes);

}  // namespace quelvant
