/*
 * Turns the kept records of an excitation block into what windows and tables read: the whole grid,
 * one state's labelled contributions, or a state's row. Each walks Rows with a cursor, from the
 * start or from a stored position, and makes a contribution label only when it reaches that row.
 */
#include "esi/EsiRecords.h"

#include "esi/TransitionLabel.h"

namespace quelvant {

namespace {

std::string labelOf(const EsiRecords& records, const BlockRowView& row) {
    // Styles outside 1 to 7 give no label, and the cell keeps the text the log line had.
    if (auto label = TransitionLabel(records.LabelStyle, row.FirstText, row.SecondText,
                                     records.Homo, row.Direction, records.AlphaExcess))
        return std::move(*label);
    return std::string(row.Cells[BlockColumn::kLabel]);
}

}  // namespace

TextGrid EsiGrid(const EsiRecords& records) {
    TextGrid grid;
    // Records no block was ever read into (before the first load) have no grid at all.
    if (records.StateRow.empty()) return grid;
    grid.reserve(records.Rows.size());
    BlockRows::Cursor cursor(records.Rows);
    BlockRowView row;
    int stateRows = 0;
    int current = 0;  // the state the rows belong to; 0 for none (rows past the last state)
    while (cursor.next(row)) {
        // Every row is copied cell for cell; only a contribution's label cell may be replaced.
        TextRow& cells = grid.emplace_back(row.Cells.begin(), row.Cells.end());
        if (row.RowKind == BlockRow::Kind::State) {
            ++stateRows;
            // State rows past StateCount match no state. Their contributions, like any before the
            // first state row, keep the line's own label.
            current = stateRows <= records.StateCount ? stateRows : 0;
        } else if (row.RowKind == BlockRow::Kind::Contribution && current > 0) {
            cells[BlockColumn::kLabel] = labelOf(records, row);
        }
    }
    // Built with kColumns, so the single empty row has as many cells as any other row.
    if (grid.empty()) grid.emplace_back(EsiRecords::kColumns);
    return grid;
}

std::vector<EsiContribution> StateContributions(const EsiRecords& records, int v) {
    const auto at = static_cast<std::size_t>(v);
    std::vector<EsiContribution> contributions;
    // A negative v turns into a huge size_t here and falls past the end: v = -1 yields no
    // contributions.
    if (at >= records.ContributionCount.size() || records.ContributionCount[at] == 0)
        return contributions;
    BlockRows::Cursor cursor(records.Rows, records.StateAt[at]);
    BlockRowView row;
    // The walk then stops at the next state row or at the end of the rows.
    cursor.next(row);  // the state's own row
    while (cursor.next(row) && row.RowKind != BlockRow::Kind::State)
        if (row.RowKind == BlockRow::Kind::Contribution)
            contributions.push_back({labelOf(records, row), row.Coefficient});
    return contributions;
}

std::optional<BlockRowView> StateRowOf(const EsiRecords& records, int v) {
    const auto at = static_cast<std::size_t>(v);
    // Checked first, so an empty block is never read.
    if (records.Rows.empty() || at >= records.StateAt.size()) return std::nullopt;
    return records.Rows.rowAt(records.StateAt[at]);
}

}  // namespace quelvant
