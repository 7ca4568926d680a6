#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/TextTable.h"

namespace quelvant {

// The one list of excited states the whole program works on. The arrays are indexed by state
// number 1 to StateCount (index 0 unused) and are StateCount + 10 long after every load.
struct ExcitationTable {
    int StateCount = 0;
    std::vector<double> WavelengthNm;
    std::vector<double> WavenumberCm;
    std::vector<double> EnergyEv;
    std::vector<double> OscStrength;
    // Rotatory strengths in 1e-40 erg esu cm / G, in the velocity and the length gauge, as the
    // output prints them; a state the output prints no row for has none (which is not 0).
    std::vector<std::optional<double>> RotatoryVelocity;
    std::vector<std::optional<double>> RotatoryLength;
    // The output's own name of each state ("Singlet-A", "1-3Bu"); empty where it prints none.
    std::vector<std::string> StateLabel;
    std::string DataFileName;
};

// Sets every array to n + 10 entries; entries kept keep their values, new ones are 0 (no
// rotatory strength, an empty label).
void ResizeExcitationTable(ExcitationTable& table, int n);

// Derives WavenumberCm and EnergyEv of states 1..StateCount from WavelengthNm, both rounded to
// 6 decimals. A wavelength of 0 is an Error naming the state.
void DeriveFromWavelengths(ExcitationTable& table);

// The listing of the table as it stands: the header row and one row per state.
TextTable ListStates(const ExcitationTable& table, char decimalSeparator);

// Both: the listing of a table that gives wavelengths only.
TextTable ConvertAndListStates(ExcitationTable& table, char decimalSeparator);

// Rounds to 6 decimals as the listing does: x * 1e6 to the nearest integer (halves to even) / 1e6.
double RoundTo6Decimals(long double value);

}  // namespace quelvant
