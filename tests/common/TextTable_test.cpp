/*
 * Tests TextTable, which keeps rows as tab-separated lines, each ended by LF, and gives back a
 * row's cells by index or all rows as a grid. Empty cells keep their places. A cell holding a tab,
 * LF or CR is refused with invalid_argument, and the rows added before stay unchanged.
 */
#include "common/TextTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelvant {
namespace {

TEST(TextTable, KeepsRowsAsTabSeparatedLinesAndReadsTheirCellsBack) {
    TextTable table;
    table.addRow({"transition", "nm"});
    table.addRow({"", "x", ""});  // empty cells keep their places
    table.addRow({"S0 --> S2", "250"});
    EXPECT_EQ(table.text(), "transition\tnm\n\tx\t\nS0 --> S2\t250\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], (TextRow{"", "x", ""}));
    EXPECT_EQ(table[2], (TextRow{"S0 --> S2", "250"}));
    EXPECT_EQ(table.grid(), (TextGrid{{"transition", "nm"}, {"", "x", ""}, {"S0 --> S2", "250"}}));
}

TEST(TextTable, RefusesACellThatWouldBreakItsRowAndKeepsTheRowsBefore) {
    for (const char* bad : {"a\tb", "a\nb", "a\r"}) {
        TextTable table;
        table.addRow({"one"});
        EXPECT_THROW(table.addRow({"two", bad}), std::invalid_argument) << bad;
        EXPECT_EQ(table.text(), "one\n") << bad;
        EXPECT_EQ(table.size(), 1u) << bad;
    }
}

}  // namespace
}  // namespace quelvant
