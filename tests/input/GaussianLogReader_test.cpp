/*
 * Exercises the Gaussian log reader's two passes. ScanGaussianLog walks the lines once to find the
 * markers, the state lines, the last listing's block, the alpha excess and any amplitude table.
 * ReadListing or ReadGaussianLog then reads that block into an ExcitationTable and typed BlockRow
 * entries. Logs come from in-memory text through a LineReader named test.log, from test-data
 * files, or from files written into a temporary folder. Each refusal is checked through its Error
 * message, which must name the file and line and quote the offending text.
 */
#include "input/GaussianLogReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/LineReader.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

// Split on blanks, this state line puts the wavelength 354.24 seventh and f=0.0500 ninth. The
// other tests build their logs around it.
constexpr const char* kExampleState =
    " Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500";

const std::string kName = "test.log";

// Runs only the first pass, so a test can look at the scan's line numbers, counts and messages
// without reading any values.
LogScan scan(const std::string& text) {
    LineReader reader(kName, text);
    return ScanGaussianLog(reader);
}

// Both passes, as the load does.
ExcitationTable read(const std::string& text) {
    LineReader reader(kName, text);
    return ReadGaussianLog(reader).Table;
}

// Takes a path, so the reader opens the file itself instead of being handed text.
ExcitationTable readFile(const std::string& path) {
    LineReader reader(path);
    return ReadGaussianLog(reader).Table;
}

class GaussianLogReaderTest : public ::testing::Test {
  protected:
    test::TempFolder dir_;
};

// The state marker must start with exactly one blank and keep its case. The start marker may be
// surrounded by blanks, tabs or a carriage return, but by nothing else. The end marker needs its
// leading blank and two blanks after the colon.
TEST_F(GaussianLogReaderTest, RecognisesMarkerLinesExactly) {
    const struct {
        std::string line;
        bool state, start, end;
    } cases[] = {
        {kExampleState, true, false, false},
        {" Excited State ", true, false, false},
        {"  Excited State   1:", false, false, false},
        {" excited state   1:", false, false, false},
        {" Excited state symmetry could not be determined.", false, false, false},
        {" Excitation energies and oscillator strengths:", false, true, false},
        {"\tExcitation energies and oscillator strengths:  \r", false, true, false},
        {"Excitation energies and oscillator strengths:", false, true, false},
        {" Excitation energies and oscillator strengths: x", false, false, false},
        {" SavETr:  write IOETrn=   770", false, false, true},
        {" SavETr: write", false, false, false},
        {"SavETr:  write", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsStateLine(c.line), c.state) << c.line;
        EXPECT_EQ(IsBlockStart(c.line), c.start) << c.line;
        EXPECT_EQ(IsBlockEnd(c.line), c.end) << c.line;
    }
}

// A line is kept when it is a state line, holds only blanks, is an orbital pair with an arrow, or
// starts with five blanks. Four blanks before a row of numbers, a lower-case orbital suffix or a
// word such as x are not kept.
TEST(IsRetainedBlockLine, KeepsStateOrbitalAndBlankLinesOnly) {
    const struct {
        std::string line;
        bool retained;
    } cases[] = {
        {" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500", true},
        {"      76 -> 78         0.65", true},
        {"     I    SymI    A    SymA    Value", true},  // five blanks, whatever follows
        {"", true},
        {" \t\r", true},
        // Unrestricted logs print three-digit orbitals with four blanks.
        {"    104A ->108A        0.15573", true},
        {"    104A->108A         0.15573", true},
        {"   1234 <- 1240        0.3", true},
        {" This state for optimization and/or second-order correction.", false},
        {" Total Energy, E(TD-HF/TD-KS) =  -382.091694196", false},
        {"    32      2    39      3    0.144822", false},
        {"    7 x 0.5", false},
        {"    12a -> 13a   0.5", false},
        {"  Excited State   1:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsRetainedBlockLine(c.line), c.retained) << c.line;
}

TEST_F(GaussianLogReaderTest, HandsOverTheBlockBetweenItsMarkersAndReportsBoth) {
    std::string text;
    for (int i = 1; i <= 99; ++i) text += " filler line\n";
    text += " Excitation energies and oscillator strengths:\n \n";  // lines 100, 101
    text += std::string(kExampleState) + "\n";                      // line 102
    for (int i = 103; i <= 119; ++i) text += "      76 -> 78         0.65\n";
    text += " SavETr:  write IOETrn=   770\n";  // line 120
    text += " Excited State   2:      Singlet-A      3.5000 eV  354.24 nm  f=0.0500\n";
    const LogScan scan = ::quelvant::scan(text);
    EXPECT_EQ(scan.BlockStartLine(), 102);
    EXPECT_EQ(scan.BlockEndLine(), 119);
    EXPECT_EQ(scan.StateCount(), 1);
    EXPECT_EQ(ScanMessages(scan),
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #102",
                  "The ending line of excitations detected! Ending at Line #119"}));
}

// Split on blanks, token seven is the wavelength and the text after token nine's '=' is f,
// whatever letter comes before it. So x=0.5 reads as 0.5 and the 'pm' unit word is not checked. A
// trailing CR or extra words after token nine do no harm.
TEST_F(GaussianLogReaderTest, ReadsWavelengthFromTokenSevenAndFFromTokenNineWithThePeriod) {
    const ExcitationTable table =
        read((std::string(kExampleState) +
              "\n"
              " Excited State   2:      Singlet-A      3.5000 eV  400 nm  x=0.5\r\n"
              " Excited State   3:      Singlet-A      3.5000 eV  500 pm  f=1e-3  <S**2>=0.000\n"));
    ASSERT_EQ(table.StateCount, 3);
    EXPECT_EQ(table.WavelengthNm[1], 354.24);
    EXPECT_EQ(table.OscStrength[1], 0.05);
    EXPECT_EQ(table.WavelengthNm[2], 400);
    EXPECT_EQ(table.OscStrength[2], 0.5);
    EXPECT_EQ(table.WavelengthNm[3], 500);
    EXPECT_EQ(table.OscStrength[3], 0.001);
    // Three states give arrays of 13 (the count plus ten), with the states at indices 1 to 3.
    EXPECT_EQ(table.WavelengthNm.size(), 13u);
}

// With neither marker, every state line counts, both block lines stay 0 and the scan has no
// messages.
TEST_F(GaussianLogReaderTest, WithoutMarkersTakesEveryStateLine) {
    const std::string path =
        std::string(kExampleState) + "\n some text\n" + std::string(kExampleState) + "\n";
    const LogScan scan = ::quelvant::scan(path);
    EXPECT_EQ(scan.StateCount(), 2);
    EXPECT_EQ(scan.BlockStartLine(), 0);
    EXPECT_EQ(scan.BlockEndLine(), 0);
    EXPECT_TRUE(ScanMessages(scan).empty());
    EXPECT_EQ(read(path).StateCount, 2);
}

TEST_F(GaussianLogReaderTest, OfSeveralListingsTakesOnlyTheLastAndSaysSo) {
    const std::string path =
        std::string(QUELVANT_TEST_DATA) + "/logs/two_listings_unrestricted.log";
    const LogScan scan = ScanGaussianLog(path);
    EXPECT_EQ(scan.StateLines, 6);
    EXPECT_EQ(scan.StateCount(), 3);
    EXPECT_EQ(scan.BlockStartLine(), 14);
    EXPECT_EQ(scan.BlockEndLine(), 25);
    EXPECT_EQ(ScanMessages(scan),
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #14",
                  "The ending line of excitations detected! Ending at Line #25",
                  "This log holds 2 listings of excited states; only the last one, from line 12, "
                  "is used."}));
    const ExcitationTable table = readFile(path);
    ASSERT_EQ(table.StateCount, 3);
    EXPECT_EQ(table.WavelengthNm[1], 1601.13);
    EXPECT_EQ(table.OscStrength[2], 0.0632);
    EXPECT_EQ(table.WavelengthNm[3], 825.44);
}

// Without " SavETr:  " (Gaussian 03) a listing ends with the pairs after its last state line.
TEST_F(GaussianLogReaderTest, AListingWithoutEndLineEndsWithThePairsOfItsLastState) {
    const std::string start = " Excitation energies and oscillator strengths:\r\n \r\n";  // 1, 2
    const std::string state = std::string(kExampleState) + "\r\n";
    const struct {
        std::string body;  // from line 3
        long end;          // BlockEndLine
        int states;
        std::size_t rows;
    } cases[] = {
        // pairs of the last state up to the line that is none
        {state + "      34 -> 36   0.48\r\n \r\n" + state + "      35 -> 37   0.40\r\n" +
             "     104A ->108A  0.15\r\n Leave Link  914\r\n",
         8, 2, 6},
        // a last state without pairs ends the listing itself
        {state + "      34 -> 36   0.48\r\n \r\n" + state + " Leave Link  914\r\n", 6, 2, 4},
        // the end of the file ends the pairs
        {state + "      34 -> 36   0.48", 4, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string text = start + c.body;
        const LogScan found = ::quelvant::scan(text);
        // ListingEndLine 0 means no end marker was found, yet BlockEndLine is still set from the
        // pairs.
        EXPECT_EQ(found.ListingEndLine, 0);
        EXPECT_EQ(found.BlockEndLine(), c.end);
        EXPECT_EQ(found.StateCount(), c.states);
        EXPECT_EQ(
            ScanMessages(found).back(),
            "The ending line of excitations detected! Ending at Line #" + std::to_string(c.end));
        EXPECT_NO_THROW(RequireLoadableLog(found, kName));
        LineReader reader(kName, text);
        // A fresh reader over the same text runs the second pass from the finished scan.
        const GaussianLog log = ReadListing(reader, found);
        EXPECT_EQ(log.Table.StateCount, c.states);
        ASSERT_EQ(log.Block.size(), c.rows);
        EXPECT_EQ(log.Block.back().Line, c.end);
    }
}

// The alpha excess comes from the last electron count before the listing.
TEST_F(GaussianLogReaderTest, RecordsTheAlphaExcessBeforeTheListing) {
    const std::string listing = " Excitation energies and oscillator strengths:\n\n" +
                                std::string(kExampleState) + "\n SavETr:  write\n";
    // The excess is alpha minus beta on the last counting line before the start marker: 107 - 106
    // = 1. With two such lines the later one wins, 2 - 4 = -2, and a line after the listing is
    // ignored. In the last case neither the row with 0.5 nor the tab-separated line replaces the
    // first count, so the result stays 1.
    const struct {
        std::string before;
        std::string after;
        int excess;
    } cases[] = {
        {"", "", 0},
        {"    35 alpha electrons       35 beta electrons\n", "", 0},
        {"   107 alpha electrons      106 beta electrons\n", "", 1},
        {"   107 alpha electrons      106 beta electrons\n"
         "     2 alpha electrons        4 beta electrons\n",
         "     9 alpha electrons        1 beta electrons\n", -2},
        // Rows of numbers, one with the words further on, count for nothing.
        {"   107 alpha electrons      106 beta electrons\n"
         "     1     0.5 alpha electrons 3 beta electrons\n     7    11    13    17\n"
         "    35\talpha electrons       35 beta electrons\n",
         "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string text = c.before + listing + c.after;
        EXPECT_EQ(::quelvant::scan(text).AlphaExcess, c.excess);
        LineReader reader(kName, text);
        // The full load carries the same excess as the scan alone.
        EXPECT_EQ(ReadGaussianLog(reader).AlphaExcess, c.excess);
    }
}

// A listing of EOM-CCSD amplitude tables is refused at the table's heading, saying what is read.
TEST_F(GaussianLogReaderTest, RefusesAListingOfAmplitudeTables) {
    const std::string text = " Excitation energies and oscillator strengths:\n\n" +
                             std::string(kExampleState) +
                             "\n Right Eigenvector \n Alpha Singles Amplitudes\n"
                             "     I    SymI    A    SymA    Value\n"
                             "    35      2    36      3    0.564898\n SavETr:  write\n";
    const LogScan found = ::quelvant::scan(text);
    EXPECT_EQ(found.AmplitudeLine, 6);
    try {
        RequireLoadableLog(found, kName);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        const std::string message = e.what();
        for (const char* part :
             {"test.log, line 6", "EOM-CCSD amplitudes", "does not read", "TD-DFT, TDA and CIS"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(GaussianLogReaderTest, RefusesABadStateLineNamingFileLineAndText) {
    const struct {
        std::string stateLine;
        std::string quoted;  // what the message must show
    } cases[] = {
        {" Excited State   1:      Singlet-A      3,5000 eV  354,24 nm  f=0,0500", "'354,24'"},
        {" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm  f=0,0500", "'0,0500'"},
        // An extra word in the label shifts the tokens: token 7 is then "eV".
        {" Excited State   1:      Singlet A      3.5000 eV  354.24 nm  f=0.0500", "'eV'"},
        {" Excited State   1:      Singlet-A      3.5000 eV  354.24 nm", "''"},
        {" Excited State   1:      Singlet-A      3.5000 eV    0.00 nm  f=0.0500", "0 nm"},
        // A stray NUL byte is shown, and the message goes on past it.
        {std::string(" Excited State   1:      Singlet-A      3.5000 eV  354,24 nm  f=0.05\0 x",
                     71),
         "f=0.05\\0 x\"): the wavelength '354,24' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const std::string path = kName;
        try {
            read(" line one\n" + c.stateLine + "\n");
            ADD_FAILURE() << "no error for " << c.stateLine;
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path + ", line 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
            EXPECT_NE(message.find("Excited State   1:"), std::string::npos) << message;
        }
    }
}

// The block rows of the last listing, typed, with their line numbers; the earlier listing and
// the lines around the block give none.
TEST_F(GaussianLogReaderTest, HandsOverTheTypedRowsOfTheLastListingsBlock) {
    const std::string text =
        " Excitation energies and oscillator strengths:\n"  // 1: an earlier listing
        "\n"
        " Excited State   1:      Singlet-A      1.00 eV  999 nm  f=0.9\n"
        " SavETr:  write IOETrn=   770\n"
        " Excitation energies and oscillator strengths:\n"  // 5
        "\n"
        " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12  <S**2>=0.000\n"  // 7
        "      76 -> 78         0.65\n"
        "     147 ->150        -0.21\n"
        "      80B <- 81B      -0.30\n"
        " This state for optimization and/or second-order correction.\n"
        "\n"  // 12
        "      99 -> 100        0.60\n"
        " SavETr:  write IOETrn=   770\n";  // 14
    // The same text is read once from memory and once from a file in the temporary folder.
    // DataFileName takes the reader's name, so it is kName or the file path.
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        const std::string path = fromFile ? dir_.write("rows.log", text) : kName;
        std::optional<LineReader> reader;
        if (fromFile)
            reader.emplace(path);
        else
            reader.emplace(kName, text);
        const GaussianLog log = ReadGaussianLog(*reader);
        ASSERT_EQ(log.Table.StateCount, 1);
        EXPECT_EQ(log.Table.WavelengthNm[1], 400);
        EXPECT_EQ(log.Table.DataFileName, path);

        using Kind = BlockRow::Kind;
        const std::vector<std::pair<long, Kind>> expected{
            {7, Kind::State},         {8, Kind::Contribution}, {9, Kind::Contribution},
            {10, Kind::Contribution}, {12, Kind::Other},       {13, Kind::Other}};
        ASSERT_EQ(log.Block.size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            EXPECT_EQ(log.Block[r].Line, expected[r].first) << r;
            EXPECT_EQ(log.Block[r].RowKind, expected[r].second) << r;
        }
        const StateRow& state = log.Block[0].State;
        EXPECT_EQ(state.EnergyEv, 3.10);
        EXPECT_EQ(state.WavelengthNm, 400);
        EXPECT_EQ(state.OscStrength, 0.12);
        EXPECT_EQ(log.Block[0].Cells[8], "f=0.12");  // the ninth word is the last cell

        // '147 ->150' has no blank between the arrow and the number, yet the arrow still lands in
        // cell 1, the coefficient in cell 3 and 150 in the second orbital.
        const ContributionRow& fused = log.Block[2].Pair;
        EXPECT_EQ(fused.FirstOrbital, 147);
        EXPECT_EQ(fused.SecondOrbital, 150);
        EXPECT_EQ(fused.Coefficient, -0.21);
        EXPECT_EQ(fused.Direction, Arrow::Excitation);
        EXPECT_EQ(log.Block[2].Cells[1], "->");
        EXPECT_EQ(log.Block[2].Cells[3], "-0.21");

        // The B suffix is kept in FirstText but dropped from both orbital numbers, and '<-' makes
        // the direction DeExcitation.
        const ContributionRow& back = log.Block[3].Pair;
        EXPECT_EQ(back.FirstText, "80B");
        EXPECT_EQ(back.FirstOrbital, 80);
        EXPECT_EQ(back.SecondOrbital, 81);
        EXPECT_EQ(back.Direction, Arrow::DeExcitation);
        // Orbitals every label can read: no message will quote the line, so it is not kept.
        EXPECT_EQ(log.Block[3].Text, "");
    }
}

// A pair line is read into the cells its blank-separated words make, whatever its shape: the
// common form and the ones just beside it.
TEST_F(GaussianLogReaderTest, CutsEveryPairLineIntoTheCellsOfItsWords) {
    const struct {
        std::string pair;
        std::vector<std::string> cells;
    } cases[] = {
        {"      35 -> 36         0.70123", {"35", "->", "36", "0.70123"}},
        {"      35 <- 37        -0.01172\r", {"35", "<-", "37", "-0.01172"}},
        {"      35 -> 36   0.70  (note)", {"35", "->", "36", "0.70", "(note)"}},
        {"     104A ->108A  0.5", {"104A", "->", "108A", "0.5"}},
        {"      35 -> 36   \xE3\x80\x80"
         "0.7",
         {"35", "->", "36", "0.7"}},
        {"      35 -> 36x  0.7", {"35", "->", "36x", "0.7"}},
        {"      1234567890 -> 1  0.7", {"1234567890", "->", "1", "0.7"}},
    };
    // Cells past the line's words are empty strings. A second word with letters, such as '36x',
    // stays in its cell as written, and an extra word after the coefficient takes the next cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        const std::string text = " Excitation energies and oscillator strengths:\n\n" +
                                 std::string(kExampleState) + "\n" + c.pair + "\n SavETr:  write\n";
        LineReader reader(kName, text);
        const BlockRow row = ReadGaussianLog(reader).Block.at(1);
        EXPECT_EQ(row.RowKind, BlockRow::Kind::Contribution);
        for (std::size_t k = 0; k < BlockColumn::kCount; ++k)
            EXPECT_EQ(row.Cells[k], k < c.cells.size() ? c.cells[k] : "") << k;
        EXPECT_EQ(row.Pair.FirstText, c.cells[0]);
        EXPECT_EQ(row.Pair.Coefficient, std::stod(c.cells[3]));
    }
}

TEST_F(GaussianLogReaderTest, RefusesAnUnreadableContributionNamingLineAndText) {
    const std::string state = " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n";
    const struct {
        std::string pair;
        std::string quoted;
    } cases[] = {
        {"      80b -> 81b      -0.30\n", "'80b'"},
        {"     I    SymI    A    SymA    Value\n", "'I'"},
        {"      80 -> 81      -0,30\n", "'-0,30'"},
        {"      80 -> 81\n", "''"},
        {" Excited State   1:      Singlet-A      3,10 eV  400 nm  f=0.12\n", "'3,10'"},
    };
    for (const auto& c : cases) {
        const std::string text = " Excitation energies and oscillator strengths:\n\n" + state +
                                 c.pair + " SavETr:  write\n";
        try {
            read(text);
            ADD_FAILURE() << "no error for " << c.pair;
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(kName + ", line 4"), std::string::npos) << message;
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
        }
    }
    // A second orbital that is no whole number is kept as text for the labels that need none.
    const std::string text = " Excitation energies and oscillator strengths:\n\n" + state +
                             "      80 -> 81x      -0.30\n SavETr:  write\n";
    // This read succeeds: '81x' is kept as SecondText and SecondOrbital stays empty.
    LineReader reader(kName, text);
    const ContributionRow pair = ReadGaussianLog(reader).Block.at(1).Pair;
    EXPECT_EQ(pair.SecondText, "81x");
    EXPECT_FALSE(pair.SecondOrbital.has_value());
}

TEST_F(GaussianLogReaderTest, AMissingFileIsAnErrorNamingIt) {
    // The path points into the temporary folder but no file is written there, so the scan fails
    // when it opens it.
    const std::string path = (dir_ / "absent.log").string();
    try {
        ScanGaussianLog(path);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

}  // namespace
}  // namespace quelvant
