#pragma once

#include <string>

#include "common/LineReader.h"
#include "input/ExcitationTable.h"

namespace quelvant {

// A wavelength/f table: on each line an excitation wavelength in nm and an oscillator strength,
// written with the period in every locale and separated by blanks or tabs (any character of code
// 32 or less); further words on a line are ignored. A line that holds nothing makes no state.

// The counting pass: the number of lines that hold a state, from the reader's line on.
int CountWavelengthTableStates(LineReader& reader);
int CountWavelengthTableStates(const std::string& path);

// Both passes, into a fresh table: StateCount, WavelengthNm and OscStrength of every state, the
// arrays StateCount + 10 long. A word that is not a number, a line with one number only and a
// wavelength of 0 are Errors naming the file, the line and its text; the caller's table is never
// touched, so a failed import keeps what was loaded before.
// The reader is read from its start, whatever it read before.
ExcitationTable ReadWavelengthTable(LineReader& reader);
ExcitationTable ReadWavelengthTable(const std::string& path);

}  // namespace quelvant
