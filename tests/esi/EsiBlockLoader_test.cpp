#include "esi/EsiBlockLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "common/LineReader.h"

namespace quelvant {
namespace {

// The example block: two states, plain, unrestricted and fused contribution lines.
const std::string kExampleBlock =
    " Excited State   3:      Singlet-A      3.10 eV  400 nm  f=0.12\n"
    "      76 -> 78         0.65\n"
    "      77 -> 79        -0.21\n"
    "\n"
    " Excited State   4:      Singlet-A      4.20 eV  295 nm  f=0.01\n"
    "      80A -> 82A       0.51\n"
    "      80B -> 81B      -0.30\n"
    "     120 ->999         0.30\n";

// The listing's two opening lines: the block's first line is line 3 of the log.
constexpr long kOpeningLines = 2;

class EsiBlockLoaderTest : public ::testing::Test {
  protected:
    // Reads the text as the block of a log's listing and builds the records for a table of the
    // given number of states, whose values the block then refines.
    EsiBlock load(const std::string& text, int states, int style = 1) {
        log_ = " Excitation energies and oscillator strengths:\n\n" + text + " SavETr:  write\n";
        LineReader reader(path_, log_);
        const GaussianLog log = ReadGaussianLog(reader);
        table_ = ExcitationTable{};
        table_.StateCount = states;
        ResizeExcitationTable(table_, states);
        for (int v = 1; v <= states; ++v) {
            table_.WavelengthNm[v] = 1000 + v;
            table_.EnergyEv[v] = v;
        }
        EsiBlock block = BuildEsiRecords(log.Block, path_, states, style);
        TakeBlockValues(table_, block.StateValues);
        return block;
    }

    const std::string path_ = "block.log";
    std::string log_;
    ExcitationTable table_;
};

TEST_F(EsiBlockLoaderTest, BuildsRecordsLabelsAndStateValuesFromTheBlock) {
    const EsiBlock block = load(kExampleBlock, 2, 4);
    const EsiRecords& r = block.Records;
    const TextGrid grid = EsiGrid(r);
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_EQ(block.StateRowsFound, 2);
    EXPECT_EQ(r.StateRow[1], 0);
    EXPECT_EQ(r.ContributionCount[1], 2);
    EXPECT_EQ(r.StateRow[2], 4);
    EXPECT_EQ(r.ContributionCount[2], 3);
    EXPECT_EQ(r.StateRow.size(), 12u);
    EXPECT_EQ(block.Homo, 120);

    EXPECT_EQ(grid[0], (TextRow{"Excited", "State", "3:", "Singlet-A", "3.10", "eV", "400", "nm",
                                "f=0.12"}));
    EXPECT_EQ(grid[2], (TextRow{"77", "->", "79", "-0.21", "", "77 -> 79 (HOMO-43 -> HOMO-41)", "",
                                "", ""}));
    EXPECT_EQ(grid[3], TextRow(9));
    // The fused arrow is split and the label made from its two orbitals.
    EXPECT_EQ(grid[7], (TextRow{"120", "->", "999", "0.30", "", "120 -> 999 (HOMO -> LUMO+878)", "",
                                "", ""}));
    EXPECT_EQ(grid[5][5], "80A -> 82A (HOMO-40_A -> HOMO-38_A)");

    // The values as the block states them; the wavenumber is 1e7 / wavelength, unrounded.
    EXPECT_EQ(table_.WavelengthNm[1], 400);
    EXPECT_EQ(table_.WavenumberCm[1], 25000);
    EXPECT_EQ(table_.OscStrength[1], 0.12);
    EXPECT_EQ(table_.EnergyEv[1], 3.10);
    EXPECT_EQ(table_.WavenumberCm[2], static_cast<double>(1e7L / 295));
    EXPECT_EQ(table_.EnergyEv[2], 4.20);
}

TEST_F(EsiBlockLoaderTest, CountsContributionsUpToABlankOrTheNextStateRow) {
    const EsiBlock block = load(
        " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n"
        "      76 -> 78         0.65\n"
        " This state for optimization and/or second-order correction.\n"
        "      75 -> 78         0.15\n"
        " Excited State   2:      Singlet-A      4.20 eV  295 nm  f=0.01\n"
        "      70 -> 78         0.60\n"
        "\n"
        "      99 -> 100        0.60\n",
        2);
    const EsiRecords& r = block.Records;
    const TextGrid grid = EsiGrid(r);
    EXPECT_EQ(r.ContributionCount[1], 2);
    EXPECT_EQ(r.StateRow[2], 3);
    EXPECT_EQ(r.ContributionCount[2], 1);
    // A pair after the blank belongs to no state, so it takes no part in the HOMO.
    EXPECT_EQ(block.Homo, 76);
    EXPECT_EQ(grid[4][5], "70 -> 78");
}

TEST_F(EsiBlockLoaderTest, MatchesStatesToRowsByOrderWhenTheCountsDiffer) {
    const std::string twoStates =
        " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n"
        "      76 -> 78         0.65\n"
        "\n"
        " Excited State   2:      Singlet-A      4.20 eV  295 nm  f=0.01\n"
        "      70 -> 78         0.60\n";

    const EsiBlock fewer = load(twoStates, 3);
    EXPECT_EQ(fewer.StateRowsFound, 2);
    EXPECT_EQ(fewer.Records.ContributionCount[2], 1);
    EXPECT_EQ(fewer.Records.ContributionCount[3], 0);
    EXPECT_EQ(table_.WavelengthNm[2], 295);
    EXPECT_EQ(table_.WavelengthNm[3], 1003);  // no row of its own: kept
    EXPECT_EQ(table_.EnergyEv[3], 3);

    const EsiBlock more = load(twoStates, 1);
    EXPECT_EQ(more.StateRowsFound, 2);
    EXPECT_EQ(more.Records.StateRow.size(), 11u);
    EXPECT_EQ(table_.WavelengthNm[1], 400);
    EXPECT_EQ(more.Homo, 76);
}

// Only the contributions of the states the table has are read for their labels: an unreadable
// orbital of a surplus state row is no error, one of a later state is named by its own line.
TEST_F(EsiBlockLoaderTest, ReadsTheLabelsOfTheTablesStatesOnly) {
    const std::string block =
        " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n"
        "      76 -> 78         0.65\n"
        " Excited State   2:      Singlet-A      4.20 eV  295 nm  f=0.01\n"
        "      80 -> 81x      -0.30\n"
        "      90 -> 91         0.60\n";
    const EsiBlock one = load(block, 1, 4);
    EXPECT_EQ(one.Homo, 76);
    EXPECT_EQ(one.StateRowsFound, 2);
    try {
        load(block, 2, 4);
        ADD_FAILURE() << "no error for the second state's orbital";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(path_ + ", line " + std::to_string(4 + kOpeningLines)),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(EsiBlockLoaderTest, ABlockWithoutContributionsHasHomoZero) {
    const EsiBlock block =
        load(" Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n\n", 1);
    EXPECT_EQ(block.Homo, 0);
    EXPECT_EQ(block.Records.ContributionCount[1], 0);
}

TEST_F(EsiBlockLoaderTest, LabelsInTheGivenStyleAndNotOutsideTheSeven) {
    EXPECT_EQ(EsiGrid(load(kExampleBlock, 2, 7).Records)[6][5], "HOMO-40_B -> HOMO-39_B");
    EXPECT_EQ(EsiGrid(load(kExampleBlock, 2, 2).Records)[1][5], "MO76 -> MO78");
    EXPECT_EQ(EsiGrid(load(kExampleBlock, 2, 9).Records)[1][5], "");
}

TEST_F(EsiBlockLoaderTest, WithoutBlockRowsKeepsOneEmptyGridRow) {
    const EsiBlock none = BuildEsiRecords({}, path_, 2, 1);
    ASSERT_EQ(EsiGrid(none.Records).size(), 1u);
    // Before any load there is no grid, and the window keeps its designed empty rows.
    EXPECT_TRUE(EsiGrid(EsiRecords{}).empty());
    EXPECT_EQ(EsiGrid(none.Records)[0], TextRow(9));
    EXPECT_EQ(none.StateRowsFound, 0);
    EXPECT_TRUE(none.StateValues.empty());
}

TEST_F(EsiBlockLoaderTest, RefusesUnreadableCellsNamingFileLineAndText) {
    const std::string state = " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n";
    const struct {
        std::string block;
        int style;
        int line;
        std::string text;
    } cases[] = {
        // A lower-case spin letter is no spin letter, so the orbital is no whole number.
        {state + "      80b -> 81b      -0.30\n", 1, 2, "'80b'"},
        {state + "     I    SymI    A    SymA    Value\n", 1, 2, "'I'"},
        {state + "      80 -> 81x      -0.30\n", 4, 2, "'81x'"},
        // The line is quoted as the log has it, blanks and all.
        {state + "      80 -> 81x      -0.30\n", 7, 2, "80 -> 81x      -0.30"},
        {" Excited State   1:      Singlet-A      3,10 eV  400 nm  f=0.12\n", 1, 1, "'3,10'"},
        {" Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0,12\n", 1, 1, "'0,12'"},
        {" Excited State   1:      Singlet-A      3.10 eV  0.0 nm  f=0.12\n", 1, 1, "0 nm"},
    };
    for (const auto& c : cases) {
        try {
            load("\n" + c.block, 1, c.style);
            ADD_FAILURE() << "no error for " << c.block;
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path_ + ", line " + std::to_string(c.line + 1 + kOpeningLines)),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.text), std::string::npos) << message;
        }
    }
    // The same orbital in a style that names no orbital is only a text.
    EXPECT_EQ(EsiGrid(load(state + "      80 -> 81x      -0.30\n", 1, 1).Records)[1][5],
              "80 -> 81x");
}

}  // namespace
}  // namespace quelvant
