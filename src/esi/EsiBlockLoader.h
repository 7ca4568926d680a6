#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/TextGrid.h"
#include "esi/EsiRecords.h"
#include "input/ExcitationTable.h"

namespace quelvant {

// The retained lines of a log's excitation block, one grid row each (the line's first nine
// tokens), with the line number and trimmed text of each row for messages.
struct EsiBlockRows {
    TextGrid Grid;
    std::vector<long> LineNumber;
    std::vector<std::string> LineText;
};

// Whether a line of the excitation block is kept: a state line, a line beginning with five
// blanks (an orbital pair), a blank line, or a line whose first word is an orbital token followed
// by an arrow ("104A ->108A": unrestricted logs print three-digit orbitals with four blanks).
bool IsRetainedBlockLine(std::string_view line);

// Reads lines firstLine..lastLine (1-based) of the log and keeps the retained ones, in file order.
// Nothing is read when firstLine is 0, since then the log has no block. The grid grows with the
// lines kept and always has at least one row, as the data grid shows it.
EsiBlockRows ReadEsiBlockRows(const std::string& path, long firstLine, long lastLine);

// What the ESI phase derived from the block, before anything is shown or written to a field.
struct EsiBlock {
    EsiRecords Records;
    int Homo = 0;            // the highest first orbital of all contributions
    int StateRowsFound = 0;  // differs from the table's StateCount when something is wrong
};

// Builds the records from the rows: each state's row (states matched to state rows by order;
// surplus rows ignored, states without a row keep their values and get no contributions), its
// contributions up to the next blank or state row, fused arrows ("->150") split into arrow and
// orbital, the HOMO number, every contribution's label in the given style, and the wavelength,
// wavenumber (1e7 / wavelength, unrounded), f and energy of every state re-read from its row into
// the table. Numbers are read with the period. A cell that is not a number (or an orbital that is
// no whole number) is an Error naming the file, the line and its text.
EsiBlock BuildEsiRecords(EsiBlockRows rows, const std::string& path, ExcitationTable& table,
                         int style);

// Steps together: ReadEsiBlockRows, then BuildEsiRecords.
EsiBlock LoadEsiBlock(const std::string& path, long blockStartLine, long blockEndLine,
                      ExcitationTable& table, int style);

inline constexpr std::string_view kStateCountMismatchMessage =
    "The number of data does not match!!! Something is wrong!!!";

}  // namespace quelvant
