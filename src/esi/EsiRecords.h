#pragma once

#include <string>
#include <vector>

#include "common/TextGrid.h"

namespace quelvant {

// One contribution of a state as the ESI table writes it.
struct EsiContribution {
    std::string Label;
    double Coefficient = 0;
};

// The excitation block of the log loaded last (the ESI data grid: retained lines, 9 cells each)
// and, per state, the grid row of its line, how many contribution rows follow it and those
// contributions. StateRow, ContributionCount and Contributions are indexed by state number
// 1..StateCount like the excitation table.
struct EsiRecords {
    static constexpr int kColumns = 9;
    TextGrid Grid;
    std::vector<int> StateRow;
    std::vector<int> ContributionCount;
    std::vector<std::vector<EsiContribution>> Contributions;
    // True while the excitation table holds the states of the log these records were read from.
    // A wavelength/f import clears it: contributions then belong to no state of the table.
    bool MatchesTable = false;
};

}  // namespace quelvant
