#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/TextGrid.h"
#include "esi/EsiRecords.h"
#include "input/GaussianLogReader.h"

namespace quelvant {

// What the ESI phase derived from the block, before anything is shown or written to a field.
struct EsiBlock {
    EsiRecords Records;
    int Homo = 0;            // the highest first orbital of all contributions
    int StateRowsFound = 0;  // differs from the table's StateCount when something is wrong
    // The block's own values of states 1..StateValues.size() (StateValues[0] is state 1).
    std::vector<StateRow> StateValues;
};

// Builds the records of a table of stateCount states from the block rows the log reader handed
// over: each state's row (states matched to state rows by order; surplus rows ignored, states
// without a row get no contributions and no values of the block), its contributions, the HOMO
// number, and the label style (see EsiRecords). Beta orbitals are named from the beta HOMO,
// alphaExcess below the detected one. A label that needs an orbital number the log does not
// give is an Error naming the file (path), the line and its text. The records keep the rows.
EsiBlock BuildEsiRecords(BlockRows rows, const std::string& path, int stateCount, int style,
                         int alphaExcess = 0);

inline constexpr std::string_view kStateCountMismatchMessage =
    "The number of data does not match!!! Something is wrong!!!";

}  // namespace quelvant
