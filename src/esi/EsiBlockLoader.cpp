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
    // of a state starts from, whatever its weight. The rows gathered what this needs of each
    // state as they were read: only a state's own row is read here, and its contributions only
    // where one kept its line, which alone has an orbital a label may fail to read.
    const std::vector<BlockRows::StateSpan>& spans = rows.stateSpans();
    block.StateRowsFound = static_cast<int>(spans.size());
    const std::size_t matched =
        std::min(spans.size(), static_cast<std::size_t>(std::max(stateCount, 0)));
    for (std::size_t s = 0; s < matched; ++s) {
        const BlockRows::StateSpan& span = spans[s];
        const std::size_t v = s + 1;
        records.StateRow[v] = static_cast<int>(span.Row);
        records.StateAt[v] = span.At;
        records.ContributionCount[v] = span.Contributions;
        block.StateValues.push_back(rows.rowAt(span.At).State);
        block.Homo = std::max(block.Homo, span.HighestFirstOrbital);
        if (!span.KeptText) continue;
        BlockRows::Cursor cursor(rows, span.At);
        BlockRowView row;
        cursor.next(row);  // the state's own row
        while (cursor.next(row) && row.RowKind != BlockRow::Kind::State)
            if (row.RowKind == BlockRow::Kind::Contribution && row.KeptText)
                requireLabel(row, path, style);
    }
    records.Homo = block.Homo;
    records.Rows = std::move(rows);
    return block;
}

}  // namespace quelvant
