#pragma once

#include <string>

#include "esi/EsiRecords.h"
#include "input/ExcitationTable.h"

namespace quelvant {

// The conditions a table is written under: the texts as the conditions window holds them (the
// header shows them as typed, "0.010" included) and the numbers the filters compare.
struct EsiThresholds {
    std::string fLimitText;
    std::string nmLimitText;
    std::string ciLimitText;
    double fLimit = 0;
    double nmLimit = 0;
    double ciLimit = 0;
};

// The whole ESI table, every line ended by CR LF: title, empty line, header, one row per state
// whose f and wavelength are strictly above the limits, a continuation row for each further
// contribution whose |CI coefficient| is strictly above its limit, empty line, footnote.
// Contributions are written only while the records describe the states of the table
// (records.MatchesTable); a state the records do not cover gets a row without contributions.
// The states of an output are written with the wavelength to 2 decimals and f to 4, as a Gaussian
// log gives them; those of a wavelength/f table as they are.
std::string EsiTableText(const ExcitationTable& table, const EsiRecords& records,
                         const EsiThresholds& thresholds, char decimalSeparator);

}  // namespace quelvant
