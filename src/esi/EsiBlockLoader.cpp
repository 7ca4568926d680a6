#include "esi/EsiBlockLoader.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "esi/TransitionLabel.h"

namespace quelvant {

namespace {

// Said with a bad orbital: the listing may be of another kind (EOM-CCSD amplitude tables).
constexpr const char* kPairShape =
    "; a contribution line gives two orbitals and a coefficient, as in \"35 -> 36   0.70\"";

std::optional<std::string> labelOf(const BlockRow& row, const std::string& path, int style,
                                   int homo, int alphaExcess) {
    try {
        return TransitionLabel(style, row.Pair.FirstText, row.Pair.SecondText, homo,
                               row.Pair.Direction, alphaExcess);
    } catch (const Error& e) {
        throw Error(LineContext(path, row.Line, row.Text) + "the orbital number " + e.what() +
                    kPairShape);
    }
}

}  // namespace

EsiBlock BuildEsiRecords(BlockRows rows, const std::string& path, int stateCount, int style,
                         int alphaExcess) {
    EsiBlock block;
    EsiRecords& records = block.Records;
    const auto slots = static_cast<std::size_t>(stateCount) + 10;
    records.StateRow.assign(slots, 0);
    records.ContributionCount.assign(slots, 0);
    records.Contributions.assign(slots, {});

    // State rows are matched to states by order; surplus rows have no state to belong to, nor
    // have the rows that follow them.
    std::vector<int> stateOfRow(rows.size(), 0);
    int current = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const BlockRow& row = rows[r];
        if (row.RowKind == BlockRow::Kind::State) {
            ++block.StateRowsFound;
            current = block.StateRowsFound <= stateCount ? block.StateRowsFound : 0;
            if (current > 0) {
                records.StateRow[static_cast<std::size_t>(current)] = static_cast<int>(r);
                block.StateValues.push_back(row.State);
            }
        } else if (row.RowKind == BlockRow::Kind::Contribution) {
            stateOfRow[r] = current;
        }
    }

    // The HOMO is taken as the highest orbital any excitation starts from, whatever its weight.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (stateOfRow[r] > 0) block.Homo = std::max(block.Homo, rows[r].Pair.FirstOrbital);

    records.Grid.reserve(rows.size());
    for (std::size_t r = 0; !rows.empty(); ++r) {
        BlockRow& row = rows.front();
        TextRow cells;
        cells.reserve(row.Cells.size());
        for (std::size_t c = 0; c < row.Cells.size(); ++c) cells.emplace_back(row.Cells[c]);
        if (const int state = stateOfRow[r]; state > 0) {
            // A style outside the seven makes no label: the cell keeps what the line has there.
            if (auto label = labelOf(row, path, style, block.Homo, alphaExcess))
                cells[BlockColumn::kLabel] = std::move(*label);
            const std::string& label = cells[BlockColumn::kLabel];
            const auto v = static_cast<std::size_t>(state);
            ++records.ContributionCount[v];
            records.Contributions[v].push_back({label, row.Pair.Coefficient});
        }
        records.Grid.push_back(std::move(cells));
        rows.pop_front();
    }
    // The data grid never has fewer than one row.
    if (records.Grid.empty()) records.Grid.emplace_back(EsiRecords::kColumns);
    return block;
}

}  // namespace quelvant
