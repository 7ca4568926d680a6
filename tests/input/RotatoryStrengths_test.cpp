/*
 * Tests how rotatory strengths (R) are gathered from Gaussian and ORCA outputs and tied to excited
 * states. GaussianRotatoryBlocks takes every line through read, is told by listingStarts where a
 * listing begins, and then hands back rows. OrcaCdTables takes trimmed lines with their line
 * numbers. Both produce RotatoryRows, a Velocity and a Length list of (state name, R) rows, which
 * expectRows compares against the expected rows. Whole-file tests go through ReadGaussianLog, or
 * ReadOrcaOutput plus OrcaExcitationTable, and check the ExcitationTable's RotatoryVelocity,
 * RotatoryLength and StateLabel arrays, indexed from 1, where an empty optional means no R was
 * found.
 */
#include "input/RotatoryStrengths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LineReader.h"
#include "input/GaussianLogReader.h"
#include "input/GaussianRotatoryBlocks.h"
#include "input/LineSplitter.h"
#include "input/OrcaBlockRows.h"
#include "input/OrcaCdTables.h"
#include "input/OrcaOutputReader.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

// One expected row: the state name as printed in the block and its R value.
struct Expected {
    const char* state;
    double r;
};

// One named input text with the rows expected for each gauge; an empty vector means no rows of
// that gauge.
struct BlockCase {
    const char* name;
    std::string text;
    std::vector<Expected> velocity;
    std::vector<Expected> length;
};

// The sizes are asserted before the loop, so indexing stays in bounds. A failed ASSERT only
// returns from this helper, so the caller still runs its check of the other gauge. The gauge name
// and row index go into each failure message.
void expectRows(const std::vector<RotatoryRow>& rows, const std::vector<Expected>& expected,
                const char* gauge) {
    ASSERT_EQ(rows.size(), expected.size()) << gauge;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].State, expected[i].state) << gauge << " row " << i;
        EXPECT_DOUBLE_EQ(rows[i].R, expected[i].r) << gauge << " row " << i;
    }
}

// Each shape of the blocks as the Gaussian versions print them, followed by a listing start.
const BlockCase kGaussianBlocks[] = {
    {"03: the unit line breaks after \"in\", no angle column",
     " <0|del|b> * <b|rxdel|0>  (Au), Rotatory Strengths (R) in\n"
     " cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          X           Y           Z     R(velocity)\n"
     "         1         0.0000      0.0000      0.0000      0.5000\n"
     "         2         0.0000      0.0000      0.0000     -1.2500\n"
     " <0|r|b> * <b|rxdel|0>  (Au), Rotatory Strengths (R) in\n"
     " cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          X           Y           Z     R(length)\n"
     "         1         0.0000      0.0000      0.0000      0.7500\n"
     "         2         0.0000      0.0000      0.0000     -1.0000\n"
     "  <0|del|b> * <b|r|0>  (Au)\n"
     "       state          X           Y           Z        Dip. S.   Osc.(frdel)\n"
     "         1        -0.0001     -0.0000     -0.0000      0.0001      0.0001\n",
     {{"1", 0.5}, {"2", -1.25}},
     {{"1", 0.75}, {"2", -1.0}}},
    {"09 A.02: a tensor after each velocity row, an R(au) column after R(length)",
     " <0|del|b> * <b|rxdel|0> + <0|del|b> * <b|delr+rdel|0>\n"
     " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          XX          YY          ZZ    R(velocity)\n"
     "         1         0.1000      0.2000      0.3000      0.2000\n"
     " Total R(velocity) tensor for State=          1\n"
     "                 1             2             3 \n"
     "      1   0.100000D+00  0.000000D+00  0.000000D+00\n"
     "      2   0.000000D+00  0.200000D+00  0.000000D+00\n"
     "      3   0.000000D+00  0.000000D+00  0.300000D+00\n"
     " R(velocity) tensor in inp. orien. for State=          1\n"
     "                 1             2             3 \n"
     "      1   0.100000D+00  0.000000D+00  0.000000D+00\n"
     "      2   0.000000D+00  0.200000D+00  0.000000D+00\n"
     "      3   0.000000D+00  0.000000D+00  0.300000D+00\n"
     "         2        -3.0000     -3.0000     -3.0000     -3.0000\n"
     " Total R(velocity) tensor for State=          2\n"
     "                 1             2             3 \n"
     "      1  -0.300000D+01  0.000000D+00  0.000000D+00\n"
     "      2   0.000000D+00 -0.300000D+01  0.000000D+00\n"
     "      3   0.000000D+00  0.000000D+00 -0.300000D+01\n"
     " 1/2[<0|r|b>*<b|rxdel|0> + (<0|rxdel|b>*<b|r|0>)*]\n"
     " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          XX          YY          ZZ     R(length)     R(au)\n"
     "         1         0.0000      0.0000      0.0000      0.4000      0.0001\n"
     "         2         0.0000      0.0000      0.0000     -2.5000     -0.0006\n"
     "  1/2[<0|del|b>*<b|r|0> + (<0|r|b>*<b|del|0>)*] (Au)\n",
     {{"1", 0.2}, {"2", -3.0}},
     {{"1", 0.4}, {"2", -2.5}}},
    {"16: an E-M Angle column after R(velocity); an unreadable R gives no row",
     " <0|del|b> * <b|rxdel|0> + <0|del|b> * <b|delr+rdel|0>\n"
     " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          XX          YY          ZZ    R(velocity)    E-M Angle\n"
     "         1         5.5153      3.0497      7.2038      5.2563       47.50\n"
     "         2        -0.2104     -9.8032      1.5349  **********       95.26\n"
     "         3        -2.0349     -3.5045     -2.6306     -2.7233      104.48\n"
     " 1/2[<0|r|b>*<b|rxdel|0> + (<0|rxdel|b>*<b|r|0>)*]\n"
     " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
     "       state          XX          YY          ZZ     R(length)\n"
     "         1         2.5847      1.4760      0.5001      1.5202\n"
     "         2        -8.6522     -0.6269      0.6308     -2.8828\n"
     "         3        -4.3660     -2.8251     -1.5773     -2.9228\n"
     "  1/2[<0|del|b>*<b|r|0> + (<0|r|b>*<b|del|0>)*] (Au)\n",
     {{"1", 5.2563}, {"3", -2.7233}},
     {{"1", 1.5202}, {"2", -2.8828}, {"3", -2.9228}}},
    {"a column header without the unit line before it is no block",
     " Something else entirely\n"
     "       state          XX          YY          ZZ    R(velocity)\n"
     "         1         5.5153      3.0497      7.2038      5.2563\n",
     {},
     {}},
};

// Parameterised fixture; INSTANTIATE_TEST_SUITE_P below runs the test once per kGaussianBlocks
// entry.
class GaussianBlockShapes : public testing::TestWithParam<BlockCase> {};

// read gets the reader as well as the line, so a block can consume further lines itself.
// listingStarts is called once, after the last line, so every block read counts toward that
// listing. In the third case state 2's R(velocity) is "**********", so only states 1 and 3 appear
// in the velocity rows, while all three appear in the length rows. The last case has no unit line
// and yields no rows.
TEST_P(GaussianBlockShapes, TakeTheRColumnOfEachGauge) {
    const BlockCase& c = GetParam();
    GaussianRotatoryBlocks blocks;
    LineReader reader("test.log", c.text);
    std::string_view line;
    while (reader.next(line)) blocks.read(line, reader);
    blocks.listingStarts();
    const RotatoryRows rows = blocks.rows(reader);
    expectRows(rows.Velocity, c.velocity, "velocity");
    expectRows(rows.Length, c.length, "length");
}

INSTANTIATE_TEST_SUITE_P(Versions, GaussianBlockShapes, testing::ValuesIn(kGaussianBlocks));

// Two listings, each preceded by its own velocity block. The first listing has one state; the
// second has two, but its block has a row only for state 1 (-2.0). Neither listing has a length
// block.
const char* const kTwoListings =
    " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
    "       state          XX          YY          ZZ    R(velocity)    E-M Angle\n"
    "         1         1.0000      1.0000      1.0000      1.0000       47.50\n"
    "\n"
    " Excitation energies and oscillator strengths:\n"
    "\n"
    " Excited State   1:      Singlet-A      4.0000 eV  309.96 nm  f=0.0100  <S**2>=0.000\n"
    "      10 -> 11         0.70000\n"
    " SavETr:  write IOETrn=   770 NScale= 10 NData=  16 NLR=1 NState=    1 LETran=      64.\n"
    " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
    "       state          XX          YY          ZZ    R(velocity)    E-M Angle\n"
    "         1        -2.0000     -2.0000     -2.0000     -2.0000       47.50\n"
    "\n"
    " Excitation energies and oscillator strengths:\n"
    "\n"
    " Excited State   1:      Singlet-B      4.5000 eV  275.52 nm  f=0.0200  <S**2>=0.000\n"
    "      10 -> 12         0.70000\n"
    " Excited State   2:      Singlet-A      5.0000 eV  247.97 nm  f=0.0300  <S**2>=0.000\n"
    "      10 -> 13         0.70000\n"
    " SavETr:  write IOETrn=   770 NScale= 10 NData=  16 NLR=1 NState=    2 LETran=      64.\n";

// The blocks before a listing belong to it; a state without a row has no R (not 0).
TEST(GaussianLogRotatory, TheLastListingTakesItsOwnBlocksAndLabels) {
    // Only the second listing counts: its state 1 takes -2.0 from its own block rather than 1.0
    // from the earlier one. State 2 has no velocity row, and no state has a length row, so those
    // optionals stay empty rather than 0. Labels come from the second listing too.
    LineReader reader("two.log", kTwoListings);
    const GaussianLog log = ReadGaussianLog(reader);
    ASSERT_EQ(log.Table.StateCount, 2);
    EXPECT_EQ(log.Table.RotatoryVelocity[1], -2.0);
    EXPECT_FALSE(log.Table.RotatoryVelocity[2].has_value());
    EXPECT_FALSE(log.Table.RotatoryLength[1].has_value());
    EXPECT_EQ(log.Table.StateLabel[1], "Singlet-B");
    EXPECT_EQ(log.Table.StateLabel[2], "Singlet-A");
}

// An optimisation prints its blocks at every step: the last of each gauge before the listing
// counts, although the file has long moved past it (more than the reader holds at once) and the
// R(length) block comes without a velocity one in the later steps.
TEST(GaussianLogRotatory, TheLastBlocksOfARepeatingJobCountFarBehindTheListing) {
    // Steps 1 and 2 print a velocity and a length block; steps 3 to 400 print only a length block.
    // Each step ends with a line of 1000 dashes, so the last velocity block lies about 398 steps
    // (over 400,000 bytes) before the listing. The R of step n is n.5, with a minus sign in
    // length: the expected values are 2.5 from step 2 and -400.5 from step 400.
    std::string text;
    for (int step = 1; step <= 400; ++step) {
        const std::string r = std::to_string(step) + ".5000";
        if (step <= 2)
            text +=
                " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
                "       state          XX          YY          ZZ    R(velocity)\n"
                "         1         0.0000      0.0000      0.0000      " +
                r + "\n";
        text +=
            " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
            "       state          XX          YY          ZZ     R(length)\n"
            "         1         0.0000      0.0000      0.0000     -" +
            r + "\n";
        text += std::string(1000, '-') + "\n";
    }
    text +=
        " Excitation energies and oscillator strengths:\n"
        "\n"
        " Excited State   1:      Singlet-A      4.0000 eV  309.96 nm  f=0.0100  <S**2>=0.000\n"
        "      10 -> 11         0.70000\n"
        " SavETr:  write IOETrn=   770 NScale= 10 NData=  16 NLR=1 NState=    1 LETran=      64.\n";
    // The text is written to a temporary folder and read through the path constructor, as the
    // reference outputs are.
    const test::TempFolder dir;
    LineReader reader(dir.write("steps.log", text));
    const GaussianLog log = ReadGaussianLog(reader);
    ASSERT_EQ(log.Table.StateCount, 1);
    EXPECT_EQ(log.Table.RotatoryVelocity[1], 2.5);
    EXPECT_EQ(log.Table.RotatoryLength[1], -400.5);
}

// A real chiral log: all 20 states must get R in both gauges. The spot values are the block
// entries for those state numbers, compared exactly.
TEST(GaussianLogRotatory, ChiralGaussian16LogGivesBothGauges) {
    LineReader reader(std::string(QUELVANT_TEST_DATA) +
                      "/ecd/longddda__Gaussian16-A.03__molecule_1_ECD.log");
    const GaussianLog log = ReadGaussianLog(reader);
    const ExcitationTable& t = log.Table;
    ASSERT_EQ(t.StateCount, 20);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(t.RotatoryVelocity[static_cast<std::size_t>(i)].has_value()) << i;
        EXPECT_TRUE(t.RotatoryLength[static_cast<std::size_t>(i)].has_value()) << i;
    }
    EXPECT_EQ(t.RotatoryVelocity[2], -2.8262);
    EXPECT_EQ(t.RotatoryLength[2], -2.8828);
    EXPECT_EQ(t.RotatoryVelocity[20], 0.1130);
    EXPECT_EQ(t.RotatoryLength[13], -77.3165);
    EXPECT_EQ(t.StateLabel[1], "Singlet-A");
}

// Lines are passed through Trim before OrcaCdTables::read, so the texts are already written
// without leading blanks.
struct CdCase {
    const char* name;
    std::string text;  // trimmed lines
    std::vector<Expected> velocity;
    std::vector<Expected> length;
};

// The first case's table, titled plain "CD SPECTRUM", fills only the length list, and its "spin
// forbidden" row gives no row. In the second, each table's title picks its gauge, and rows keep
// their printed order (2 before 1). In the third, each row is named by the label after "->", such
// as "1-3A", and a printed R of 0 still gives a row.
const CdCase kOrcaTables[] = {
    {"ORCA 4: one table, the unit misprinted sgs, spin-forbidden rows without R",
     "CD SPECTRUM\n"
     "-------------------------------------------------------------------\n"
     "State  Energy     Wavelength     R         MX        MY        MZ\n"
     "(cm-1)       (nm)     (1e40*sgs)   (au)      (au)      (au)\n"
     "-------------------------------------------------------------------\n"
     "1   43166.7    231.7     -1.50000  -0.00000   0.00000   0.00002\n"
     "2   46230.3    216.3      2.25000   0.00000  -0.00000  -0.00002\n"
     "3   25241.0    396.2 spin forbidden\n"
     "\n",
     {},
     {{"1", -1.5}, {"2", 2.25}}},
    {"ORCA 5: length then velocity",
     "CD SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n"
     "-------------------------------------------------------------------\n"
     "State  Energy     Wavelength     R         MX        MY        MZ\n"
     "(cm-1)       (nm)     (1e40*cgs)   (au)      (au)      (au)\n"
     "-------------------------------------------------------------------\n"
     "2   46230.3    216.3      0.25000   0.00000  -0.00000  -0.00002\n"
     "1   43166.7    231.7      0.50000  -0.00000   0.00000   0.00002\n"
     "\n"
     "CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS\n"
     "-------------------------------------------------------------------\n"
     "State  Energy     Wavelength     R         MX        MY        MZ\n"
     "(cm-1)       (nm)     (1e40*cgs)   (au)      (au)      (au)\n"
     "-------------------------------------------------------------------\n"
     "2   46230.3    216.3     -0.75000   0.00000  -0.00000  -0.00002\n"
     "1   43166.7    231.7      1.00000  -0.00000   0.00000   0.00002\n"
     "\n",
     {{"2", -0.75}, {"1", 1.0}},
     {{"2", 0.25}, {"1", 0.5}}},
    {"ORCA 6: rows named by the label after the arrow, triplets merged in",
     "CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS\n"
     "------------------------------------------------------------------------------------------\n"
     "Transition      Energy     Energy  Wavelength    R        MX        MY        MZ\n"
     "(eV)      (cm-1)    (nm)   (1e40*cgs)   (au)      (au)      (au)\n"
     "------------------------------------------------------------------------------------------\n"
     "0-1A  ->  1-3A   3.129277   25239.3   396.2    0.00000   0.00000   0.00000   0.00000\n"
     "0-1A  ->  1-1A   5.352154   43168.0   231.7   -4.12500   0.00000   0.00000   0.00002\n"
     "\n",
     {{"1-3A", 0.0}, {"1-1A", -4.125}},
     {}},
};

class OrcaCdShapes : public testing::TestWithParam<CdCase> {};

// Every line goes to read with the reader's current line number; rows() is then asked once per
// gauge.
TEST_P(OrcaCdShapes, TakeEachRowsStateAndR) {
    const CdCase& c = GetParam();
    OrcaCdTables tables;
    LineReader reader("test.out", c.text);
    std::string_view line;
    while (reader.next(line)) tables.read(Trim(line), reader.lineNumber());
    expectRows(tables.rows().Velocity, c.velocity, "velocity");
    expectRows(tables.rows().Length, c.length, "length");
}

INSTANTIATE_TEST_SUITE_P(Versions, OrcaCdShapes, testing::ValuesIn(kOrcaTables));

// ORCA 5.0.3 lists states out of energy order, and ORCA 4.0 prints CD energies a little apart
// from the absorption table's: only the state number ties a CD row to its state.
const char* const kOutOfOrder =
    "         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n"
    "-----------------------------------------------------------------------------\n"
    "State   Energy    Wavelength  fosc         T2        TX        TY        TZ  \n"
    "        (cm-1)      (nm)                 (au**2)    (au)      (au)      (au) \n"
    "-----------------------------------------------------------------------------\n"
    "   2   46230.3    216.3   1.171011871   8.33892   2.88653   0.08277  -0.00000\n"
    "   1   43166.7    231.7   0.005267213   0.04017  -0.16816  -0.10906   0.00000\n"
    "   3   25241.0    396.2   spin forbidden (mult=3)\n"
    "\n"
    "                             CD SPECTRUM\n"
    "-------------------------------------------------------------------\n"
    "State  Energy     Wavelength     R         MX        MY        MZ   \n"
    "       (cm-1)       (nm)     (1e40*sgs)   (au)      (au)      (au)  \n"
    "-------------------------------------------------------------------\n"
    "   1   43170.2    231.6     -7.00000  -0.00000   0.00000   0.00002\n"
    "   2   46233.9    216.2      3.00000   0.00000  -0.00000  -0.00002\n"
    "   3   25241.0    396.2 spin forbidden\n"
    "\n";

// States named by their numbers take the rows a name lookup would give them: leading zeros
// ignored, the first row of a number winning, other rows naming no state.
TEST(RotatoryStrengths, ByNumberAsByTheNumbersAsNames) {
    // Rows as (name, R, line). Matched by number, "02" names state 2 and wins over the later "2".
    // "0", "4" (beyond the three states), "1x" (not a number) and the overlong run of 9s name no
    // state. "3" wins over the later "0000000000003". That leaves velocity R of 1.0 for state 2
    // and -2.0 for state 3, and length R of 6.0 for state 1.
    RotatoryRows rows;
    rows.Velocity = {{"02", 1.0, 1},
                     {"2", 9.0, 2},
                     {"0", 5.0, 3},
                     {"4", 7.0, 4},
                     {"1x", 3.0, 5},
                     {"3", -2.0, 6},
                     {"0000000000003", 8.0, 7}};
    rows.Length = {{"99999999999999999999", 4.0, 8}, {"1", 6.0, 9}};
    ExcitationTable byNumber;
    // The table is resized to three states before StateCount is set.
    ResizeExcitationTable(byNumber, 3);
    byNumber.StateCount = 3;
    // Set before the copy, so both tables start with it. Both results must then lack it: attaching
    // replaces earlier R values rather than merging with them.
    byNumber.RotatoryVelocity[1] = 11.0;  // from an earlier load: not kept
    ExcitationTable byName = byNumber;
    // byNumber ties rows to states by number; byName ties them through the names "1", "2" and "3"
    // given to the three states in order. Both must give identical arrays.
    AttachRotatoryStrengthsByNumber(byNumber, rows);
    AttachRotatoryStrengths(byName, {"1", "2", "3"}, rows);
    EXPECT_EQ(byNumber.RotatoryVelocity, byName.RotatoryVelocity);
    EXPECT_EQ(byNumber.RotatoryLength, byName.RotatoryLength);
    EXPECT_FALSE(byNumber.RotatoryVelocity[1].has_value());
    EXPECT_EQ(byNumber.RotatoryVelocity[2], 1.0);
    EXPECT_EQ(byNumber.RotatoryVelocity[3], -2.0);
    EXPECT_EQ(byNumber.RotatoryLength[1], 6.0);
}

TEST(OrcaRotatory, RowsFindTheirStatesByNumberNotPosition) {
    // The absorption table lists states 2, 1, 3, while the CD table lists 1, 2, 3 with slightly
    // different energies. Index 1 of the result is the first absorption row, state 2, so it takes
    // the CD R of state 2 (3.0). The spin-forbidden state 3 gets none, and with no velocity table
    // every velocity R stays empty. Rows named by bare numbers leave StateLabel empty.
    const OrcaOutput output = ReadOrcaOutputBytes(kOutOfOrder, "order.out");
    const ExcitationTable t = OrcaExcitationTable(output, "order.out");
    ASSERT_EQ(t.StateCount, 3);
    EXPECT_EQ(t.RotatoryLength[1], 3.0);   // the table's first row is state 2
    EXPECT_EQ(t.RotatoryLength[2], -7.0);  // its second is state 1
    EXPECT_FALSE(t.RotatoryLength[3].has_value());
    EXPECT_FALSE(t.RotatoryVelocity[1].has_value());
    EXPECT_EQ(t.StateLabel[1], "");
}

// ORCA 6 rows are matched through labels such as "1-3Bu", which are kept as StateLabel. All ten
// states get an R of exactly 0 in both gauges, present rather than empty.
TEST(OrcaRotatory, Orca6MatchesByLabelAndKeepsTheLabels) {
    const std::string path = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca6.out";
    const ExcitationTable t = OrcaExcitationTable(ReadOrcaOutput(path), path);
    ASSERT_EQ(t.StateCount, 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(t.RotatoryLength[static_cast<std::size_t>(i)], 0.0) << i;
        EXPECT_EQ(t.RotatoryVelocity[static_cast<std::size_t>(i)], 0.0) << i;
    }
    EXPECT_EQ(t.StateLabel[1], "1-3Bu");
    EXPECT_EQ(t.StateLabel[6], "1-1Bu");
}

// In this ORCA 5 output, states 2 has R in both gauges, while states 6 and 10 are expected to have
// none in the gauge checked.
TEST(OrcaRotatory, Orca5TripletsHaveNoR) {
    const std::string path = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca5.out";
    const ExcitationTable t = OrcaExcitationTable(ReadOrcaOutput(path), path);
    ASSERT_EQ(t.StateCount, 10);
    EXPECT_EQ(t.RotatoryLength[2], 0.0001);
    EXPECT_EQ(t.RotatoryVelocity[2], -0.00003);
    EXPECT_FALSE(t.RotatoryLength[6].has_value());
    EXPECT_FALSE(t.RotatoryVelocity[10].has_value());
}

}  // namespace
}  // namespace quelvant
