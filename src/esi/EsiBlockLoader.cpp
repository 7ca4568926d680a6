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

// Reads the row's label as the grid will, only to refuse an orbital no label can name: the label
// itself is made when the grid or the table asks for it.
void requireLabel(const BlockRowView& row, const std::string& path, int style) {
    try {
        TransitionLabel(style, row.FirstText, row.SecondText, 0, row.Direction);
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
    records.StateAt.assign(slots, 0);
    records.ContributionCount.assign(slots, 0);
    records.StateCount = stateCount;
    records.LabelStyle = style;
    records.AlphaExcess = alphaExcess;
    block.StateValues.reserve(static_cast<std::size_t>(std::max(stateCount, 0)));

    // State rows are matched to states by order; surplus rows have no state to belong to, nor
    // have the rows that follow them. The HOMO is taken as the highest orbital any excitation
    // of a state starts from, whatever its weight.
    BlockRows::Cursor cursor(rows);
    BlockRowView row;
    int current = 0;
    for (int r = 0; cursor.next(row); ++r) {
        if (row.RowKind == BlockRow::Kind::State) {
            ++block.StateRowsFound;
            current = block.StateRowsFound <= stateCount ? block.StateRowsFound : 0;
            if (current > 0) {
                const auto v = static_cast<std::size_t>(current);
                records.StateRow[v] = r;
                records.StateAt[v] = cursor.position();
                block.StateValues.push_back(row.State);
            }
        } else if (row.RowKind == BlockRow::Kind::Contribution && current > 0) {
            ++records.ContributionCount[static_cast<std::size_t>(current)];
            block.Homo = std::max(block.Homo, row.FirstOrbital);
            // Only a row that kept its line has an orbital a label may fail to read.
            if (row.KeptText) requireLabel(row, path, style);
        }
    }
    records.Homo = block.Homo;
    records.Rows = std::move(rows);
    return block;
}

}  // namespace quelvant
