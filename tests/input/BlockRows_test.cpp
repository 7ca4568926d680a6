/*
 * Checks BlockRows, the packed store of parsed block rows. Rows go in by push_back, either as a
 * BlockRow or as a BlockRowView, or by pushPlainPair. They come back out by range iteration, by a
 * Cursor that fills one reused BlockRowView, or by rowAt with a Position recorded from a cursor. A
 * row's Text survives packing only where its orbital tokens are not a whole number with an
 * optional upper-case spin letter. stateSpans counts each state's contributions, and copies must
 * compare equal.
 */
#include "input/BlockRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/NumberText.h"

namespace quelvant {
namespace {

// The state number is taken as text so that huge numbers can be tested. All other cells and values
// are fixed.
BlockRow stateRow(long line, const std::string& number) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::State;
    row.Line = line;
    row.Text = "Excited State " + number;
    row.Cells = {"Excited", "State", number, "Singlet-A", "3.10", "eV", "400.00", "nm", "f=0.12"};
    row.State = {3.1, 400, 0.12};
    return row;
}

// The orbitals are always 35 and 36, whatever the texts say. The coefficient cell is
// std::to_string's six-decimal spelling.
BlockRow pairRow(long line, const std::string& first, const std::string& second,
                 double coefficient) {
    BlockRow row;
    row.RowKind = BlockRow::Kind::Contribution;
    row.Line = line;
    row.Text = first + " -> " + second + "   " + std::to_string(coefficient);
    row.Cells = {first, "->", second, std::to_string(coefficient)};
    row.Pair.FirstText = first;
    row.Pair.SecondText = second;
    row.Pair.FirstOrbital = 35;
    row.Pair.SecondOrbital = 36;
    row.Pair.Coefficient = coefficient;
    return row;
}

// An expected row whose Text is not kept must come back with empty Text. All kCount cells and
// every state and pair field must come back equal.
void expectSame(const BlockRow& got, const BlockRow& want, bool keepsText) {
    EXPECT_EQ(got.RowKind, want.RowKind);
    EXPECT_EQ(got.Line, want.Line);
    EXPECT_EQ(got.Text, keepsText ? want.Text : "");
    for (std::size_t c = 0; c < BlockColumn::kCount; ++c) EXPECT_EQ(got.Cells[c], want.Cells[c]);
    EXPECT_EQ(got.State.EnergyEv, want.State.EnergyEv);
    EXPECT_EQ(got.State.WavelengthNm, want.State.WavelengthNm);
    EXPECT_EQ(got.State.OscStrength, want.State.OscStrength);
    EXPECT_EQ(got.Pair.FirstText, want.Pair.FirstText);
    EXPECT_EQ(got.Pair.SecondText, want.Pair.SecondText);
    EXPECT_EQ(got.Pair.FirstOrbital, want.Pair.FirstOrbital);
    EXPECT_EQ(got.Pair.SecondOrbital, want.Pair.SecondOrbital);
    EXPECT_EQ(got.Pair.Direction, want.Pair.Direction);
    EXPECT_EQ(got.Pair.Coefficient, want.Pair.Coefficient);
}

// The cases mix direction, spin letters, texts differing from the cells, a reset SecondOrbital, a
// negative line, a tiny coefficient, an extra cell and a default row. Only "80b", "LUMO" and an
// 11-digit number keep their Text.
TEST(BlockRows, GivesBackEveryRowAsPackedAndKeepsTheLineOnlyWhereALabelMayFail) {
    BlockRow beta = pairRow(5, "80B", "81B", -0.3);
    beta.Pair.Direction = Arrow::DeExcitation;
    BlockRow own = pairRow(6, "7", "8", 0.5);  // orbital texts of its own (an ORCA row)
    own.Pair.FirstText = "7A";
    own.Pair.SecondText = "8A";
    own.Pair.SecondOrbital.reset();
    BlockRow negativeLine = pairRow(-3, "1", "2", 1e-300);
    BlockRow back = pairRow(10, "35", "37", -0.01172);  // "35 <- 37" as a log prints it
    back.Cells.set(BlockColumn::kArrow, "<-");
    back.Pair.Direction = Arrow::DeExcitation;
    BlockRow extra = pairRow(11, "35", "36", 0.7);  // a note in the free column
    extra.Cells.set(4, "(x)");
    const struct {
        BlockRow row;
        bool keepsText;
    } cases[] = {
        {stateRow(3, "1:"), false},
        {pairRow(4, "35", "36", 0.70337), false},
        {beta, false},
        {own, false},
        {negativeLine, false},
        {pairRow(7, "80b", "81", 0.1), true},  // a lower-case letter is no spin letter
        {pairRow(8, "80", "LUMO", 0.1), true},
        {pairRow(9, "99999999999", "1", 0.1), true},  // beyond an int
        {back, false},
        {extra, false},
        {BlockRow{}, false},
    };
    BlockRows rows;
    for (const auto& c : cases) rows.push_back(c.row);
    ASSERT_EQ(rows.size(), std::size(cases));
    std::size_t r = 0;
    for (const BlockRow& row : rows) {
        SCOPED_TRACE(r);
        expectSame(row, cases[r].row, cases[r].keepsText);
        ++r;
    }
    EXPECT_EQ(r, std::size(cases));
    // A cursor reads every row into one view: nothing of a row stays for the next.
    BlockRows::Cursor cursor(rows);
    BlockRowView view;
    for (r = 0; cursor.next(view); ++r) {
        SCOPED_TRACE(r);
        expectSame(view.toRow(), cases[r].row, cases[r].keepsText);
    }
    // Indexing the store gives the same rows after cursor reads, including a kept Text and the
    // default last row.
    expectSame(rows[5], cases[5].row, true);
    expectSame(rows.back(), BlockRow{}, false);
}

// A log's pair lines are packed without a view: the rows must be those the view would give, also
// where the coefficient's text is no short decimal and its value is kept beside it.
TEST(BlockRows, PacksAPlainPairAsItsViewAndSpansEachStatesContributions) {
    // These include a "D" exponent, a coefficient longer than a short decimal and a negative zero.
    // ShortDecimal's result is passed along with each coefficient's text.
    const struct {
        const char* first;
        const char* second;
        Arrow direction;
        const char* coefficientText;
        double coefficient;
        int firstOrbital;
        int secondOrbital;
    } cases[] = {
        {"35", "36", Arrow::Excitation, "0.70337", 0.70337, 35, 36},
        {"104A", "108A", Arrow::DeExcitation, "-0.10000", -0.1, 104, 108},
        {"7B", "123456789", Arrow::Excitation, "1.08909882D-07", 1.08909882e-07, 7, 123456789},
        {"5", "6", Arrow::Excitation, "0.1234567890123456", 0.1234567890123456, 5, 6},
        {"90", "91", Arrow::Excitation, "-0.0", -0.0, 90, 91},
    };
    BlockRows plain;
    BlockRows viewed;
    plain.push_back(stateRow(1, "1:"));
    viewed.push_back(stateRow(1, "1:"));
    long line = 2;
    for (const auto& c : cases) {
        plain.pushPlainPair(line, c.first, c.second, c.direction, c.coefficientText, c.coefficient,
                            ShortDecimal(c.coefficientText).has_value(), c.firstOrbital,
                            c.secondOrbital);
        BlockRowView view;
        view.RowKind = BlockRow::Kind::Contribution;
        view.Line = line++;
        view.Cells = {c.first, c.direction == Arrow::DeExcitation ? "<-" : "->", c.second,
                      c.coefficientText};
        view.FirstText = c.first;
        view.SecondText = c.second;
        view.FirstOrbital = c.firstOrbital;
        view.SecondOrbital = c.secondOrbital;
        view.Direction = c.direction;
        view.Coefficient = c.coefficient;
        viewed.push_back(view);
    }
    // The rows packed by pushPlainPair must compare equal to rows pushed as full views with the
    // same cells and fields.
    EXPECT_TRUE(plain == viewed);
    // Row 0 is the state row. After r++ the pair at index r - 1 is cases[r - 2].
    std::size_t r = 0;
    for (const BlockRow& row : plain) {
        if (r++ == 0) continue;
        const auto& c = cases[r - 2];
        SCOPED_TRACE(c.coefficientText);
        EXPECT_EQ(row.Cells[0], c.first);
        EXPECT_EQ(row.Cells[3], c.coefficientText);
        EXPECT_EQ(row.Pair.FirstText, c.first);
        EXPECT_EQ(row.Pair.FirstOrbital, c.firstOrbital);
        EXPECT_EQ(row.Pair.SecondOrbital, c.secondOrbital);
        EXPECT_EQ(row.Pair.Direction, c.direction);
        // The sign bit is checked separately because -0.0 == 0.0 would pass the equality below.
        EXPECT_EQ(std::signbit(row.Pair.Coefficient), std::signbit(c.coefficient));
        EXPECT_EQ(row.Pair.Coefficient, c.coefficient);
    }
    // One state row gives one span holding all five pairs. The highest first orbital among 35,
    // 104, 7, 5 and 90 is 104.
    ASSERT_EQ(plain.stateSpans().size(), 1u);
    EXPECT_EQ(plain.stateSpans()[0].Contributions, static_cast<int>(std::size(cases)));
    EXPECT_EQ(plain.stateSpans()[0].HighestFirstOrbital, 104);
    EXPECT_EQ(plain.stateSpans(), viewed.stateSpans());
}

// Line numbers follow the insertion order, so a cursor's view must carry Line i at step i. Its
// Position is stored for rowAt and for restarting.
TEST(BlockRows, HoldsRowsBeyondOneBlockOfMemoryAndFindsThemAgainByPosition) {
    // Some megabytes of rows: past the first blocks, into the huge-paged ones.
    constexpr int kRows = 60000;
    constexpr int kLarge = 30000;
    BlockRows rows;
    // The 200000-character row is stored as cell 2 of state row 30000.
    const std::string huge(200000, 'x');  // a row larger than a block of its own
    std::vector<BlockRows::Position> at;
    for (int i = 0; i < kRows; ++i) {
        BlockRow row = i == kLarge ? stateRow(i, huge) : pairRow(i, std::to_string(i), "1", i);
        rows.push_back(row);
    }
    BlockRows::Cursor cursor(rows);
    BlockRowView view;
    for (int i = 0; cursor.next(view); ++i) {
        ASSERT_EQ(view.Line, i);
        at.push_back(cursor.position());
    }
    ASSERT_EQ(at.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(rows.rowAt(at[kLarge]).Cells[2], huge);
    EXPECT_EQ(rows.rowAt(at[kRows - 1]).Coefficient, kRows - 1);
    // A cursor from a row's position reads on from that row.
    BlockRows::Cursor from(rows, at[kLarge - 1]);
    ASSERT_TRUE(from.next(view));
    EXPECT_EQ(view.Cells[0], std::to_string(kLarge - 1));
    ASSERT_TRUE(from.next(view));
    EXPECT_EQ(view.RowKind, BlockRow::Kind::State);
    EXPECT_EQ(rows.back().Line, kRows - 1);
    // A copy compares equal, and Positions taken from the original still find rows in it.
    const BlockRows copy = rows;
    EXPECT_TRUE(copy == rows);
    EXPECT_EQ(copy.rowAt(at[kRows - 1]).Cells[0], std::to_string(kRows - 1));
}

}  // namespace
}  // namespace quelvant
