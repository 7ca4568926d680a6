#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/TextGrid.h"
#include "input/BlockRows.h"

namespace quelvant {

// One contribution of a state as the ESI table writes it.
struct EsiContribution {
    std::string Label;
    double Coefficient = 0;
};

// The excitation block of the log loaded last (the retained lines, 9 cells each, as the log
// gives them) and, per state, the row of its line and how many contribution rows follow it.
// StateRow, StateAt and ContributionCount are indexed by state number 1..StateCount like the
// excitation table. The labels of the contributions are made when the grid or the table is asked
// for, in the style the block was loaded with, from the HOMO and the alpha excess kept here: a
// listing of many thousand states keeps no text it does not need.
struct EsiRecords {
    static constexpr int kColumns = 9;
    BlockRows Rows;
    int StateCount = 0;  // the states the rows were matched to, by order
    int LabelStyle = 0;  // outside 1 to 7 the label column stays as the line has it
    int Homo = 0;
    int AlphaExcess = 0;
    std::vector<int> StateRow;                 // the index of each state's row
    std::vector<BlockRows::Position> StateAt;  // where each state's row lies in Rows
    std::vector<int> ContributionCount;
    // True while the excitation table holds the states of the log these records were read from.
    // A wavelength/f import clears it: contributions then belong to no state of the table.
    bool MatchesTable = false;

    bool operator==(const EsiRecords&) const = default;
};

// The ESI data grid: every row's cells, the label column of each state's contribution holding
// its label; never fewer than one (empty) row once a block was read, none before.
TextGrid EsiGrid(const EsiRecords& records);

// The contributions of state v in file order, labelled; none where the records do not reach it.
std::vector<EsiContribution> StateContributions(const EsiRecords& records, int v);

// The row of state v's line; nothing where the records do not reach it.
std::optional<BlockRowView> StateRowOf(const EsiRecords& records, int v);

}  // namespace quelvant
