#pragma once

#include <string>

#include "common/NumberText.h"
#include "common/TextGrid.h"
#include "esi/EsiBlockLoader.h"

namespace quelvant::test {

// The records of a block given as its grid, as a log's reader and the load would make them: a
// row whose first cell is "Excited" is a state row, a row with a first cell after it one of its
// contributions (the coefficient read from the fourth cell, 0 without one), an empty row ends a
// state's pairs. Labels stay as the grid gives them; the records describe the states of the table.
inline EsiRecords EsiRecordsOf(const TextGrid& grid, int states) {
    BlockRows rows;
    bool afterState = false;
    long line = 0;
    for (const TextRow& cells : grid) {
        BlockRow row;
        row.Line = ++line;
        for (std::size_t c = 0; c < cells.size() && c < BlockColumn::kCount; ++c)
            row.Cells.set(c, cells[c]);
        const std::string first = cells.empty() ? "" : cells[0];
        if (first == "Excited") {
            row.RowKind = BlockRow::Kind::State;
            afterState = true;
        } else if (afterState && !first.empty()) {
            row.RowKind = BlockRow::Kind::Contribution;
            row.Pair.FirstText = first;
            row.Pair.SecondText = row.Cells[BlockColumn::kSecondOrbital];
            const std::string_view coefficient = row.Cells[BlockColumn::kCoefficient];
            if (!coefficient.empty()) row.Pair.Coefficient = StrToFloat(coefficient, '.');
        } else {
            afterState = false;
        }
        rows.push_back(row);
    }
    EsiRecords records = BuildEsiRecords(std::move(rows), "test.log", states, 0).Records;
    records.MatchesTable = true;
    return records;
}

}  // namespace quelvant::test
