/*
 * Checks that ReadPsi4Output turns Psi4 TDSCF output into ProgramStates with the right state
 * kinds, energies, strengths, orbital pairs, alpha excess and notes. Most inputs are assembled in
 * memory from kColumns and row() and read through readBytes; two tests read reference files from
 * the test data folder. Inputs that must be refused go through messageOf, so a test can search the
 * Error text for a fragment.
 */
#include "input/Psi4OutputReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "common/Error.h"
#include "common/LineReader.h"

namespace quelvant {
namespace {

// Names the text "out.txt", so refusal messages cite that name, as in the expected "out.txt has no
// excited states".
ProgramStates readBytes(const std::string& bytes) {
    LineReader reader("out.txt", bytes);
    return ReadPsi4Output(reader);
}

// Only Error is caught, so any other exception still fails the test. A successful read returns a
// fixed sentence that none of the searched fragments occur in, so a test that expects a refusal
// fails on its search instead of passing.
std::string messageOf(const std::string& bytes) {
    try {
        readBytes(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "(read without complaint)";
}

// Column titles and the dashed rule that start a TDSCF table; every in-memory table appends rows
// from row() directly after them.
const std::string kColumns =
    "     #   Sym: GS->ES (Trans)        au              eV              au          au (length)"
    "    au (velocity)    au (length)    au (velocity)\n"
    "    ---- -------------------- --------------- --------------- --------------- "
    "---------------\n";

// Only the state number, the symmetry field, the eV energy and the length-gauge strength vary; all
// other columns are fixed. For example, row(1, "A->A (3 A)", "3.50000", "0.0000") gives state 1
// with "(3 A)" in its symmetry field, at 3.5 eV with f = 0.
std::string row(int n, const std::string& symmetry, const std::string& ev, const std::string& f) {
    return "     " + std::to_string(n) + "      " + symmetry + "      0.1         " + ev +
           "       -75.0        " + f + "          0.0156          0.0000         -0.0000\n";
}

// Nalpha 5 and Nbeta 4 give an alpha excess of 1. Each spin has its own orbital listing, and each
// contribution's symmetry label is looked up in the listing of its spin, which gives an absolute
// number and a spin letter.
TEST(Psi4OutputReader, UnrestrictedPairsBecomeAbsoluteNumbersOfTheirSpin) {
    const std::string bytes =
        "  Nalpha       = 5\n  Nbeta        = 4\n"
        "    Orbital Energies [Eh]\n    ---------------------\n\n"
        "    Alpha Occupied:\n\n"
        "       1A1   -21.1     2A1    -1.9     1B2    -1.2  \n       1B1    -1.1     3A1    "
        "-1.0\n\n"
        "    Alpha Virtual:\n\n       4A1    -0.1     2B2    -0.04\n\n"
        "    Beta Occupied:\n\n       1A1   -21.1     2A1    -1.8     1B2    -1.2     3A1    "
        "-1.0\n\n"
        "    Beta Virtual:\n\n       1B1    -0.3     4A1    -0.1\n\n"
        "    Final Occupation by Irrep:\n" +
        kColumns + row(1, "B1->A1 (1 B1)", "2.53122", "0.0017") +
        "\n\nContributing excitations and de-excitations\n\n"
        "Excited State    1 (1 A1):   0.09302 au   489.82 nm f = 0.0017\n"
        "Alpha orbitals:\n"
        "  Sums of squares: Xssq =  9.0e-01; Yssq =  1.0e-02; Xssq - Yssq =  8.9e-01\n"
        "      3a1 (a) ->   4a1 (a)    0.900000 (81.000%)\n"
        "      3a1 (a) <-   4a1 (a)   -0.100000 ( 1.000%)\n"
        "Beta orbitals:\n"
        "  Sums of squares: Xssq =  9.0e-02; Yssq =  0.0e+00; Xssq - Yssq =  9.0e-02\n"
        "      3a1 (b) ->   4a1 (b)    0.300000 ( 9.000%)\n"
        "\n";
    const ProgramStates read = readBytes(bytes);
    ASSERT_EQ(read.States.size(), 1u);
    // Unrestricted: the "1" of "(1 B1)" is no multiplicity; the excited state's irrep stays.
    EXPECT_EQ(read.States[0].Kind, "A1");
    EXPECT_EQ(read.AlphaExcess, 1);
    const auto& pairs = read.States[0].Contributions;
    // Three pairs: the two alpha lines, one "->" and one "<-", and the single beta line; the "Sums
    // of squares" lines add none.
    ASSERT_EQ(pairs.size(), 3u);
    // Alpha: 3a1 is the fifth alpha orbital by energy, 4a1 the sixth; beta: the fourth and sixth.
    const struct {
        const char* from;
        const char* to;
        bool deExcitation;
        double coefficient;
    } expected[] = {{"5A", "6A", false, 0.9}, {"5A", "6A", true, -0.1}, {"4B", "6B", false, 0.3}};
    // SCOPED_TRACE adds the pair index to any failure inside the loop.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pairs[i].From.Text, expected[i].from);
        EXPECT_EQ(pairs[i].To.Text, expected[i].to);
        EXPECT_EQ(pairs[i].DeExcitation, expected[i].deExcitation);
        EXPECT_DOUBLE_EQ(pairs[i].Coefficient, expected[i].coefficient);
    }
}

TEST(Psi4OutputReader, TakesTheLastTableWithItsOwnContributions) {
    // A first TDSCF run, then a second in C1 as Psi4 1.6 prints it: bare absolute numbers, an
    // arrow fused to a four-digit orbital, and a triplet.
    const std::string first = kColumns + row(1, "A->A (1 A)", "9.00000", "0.5000") +
                              "\nExcited State    1 (1 A):   0.3 au   137.76 nm f = 0.5000\n"
                              "     4 ->  7    0.900000 (81.000%)\n\n";
    // Row 1 carries "(3 A)" and is read as a triplet; row 2 carries "(1 A)" and is read as a
    // singlet. The contribution section names state 2, so only the second state gets pairs.
    const std::string second = kColumns + row(1, "A->A (3 A)", "3.50000", "0.0000") +
                               row(2, "A->A (1 A)", "4.00000", "0.2500") +
                               "\nExcited State    2 (1 A):   0.147 au   309.96 nm f = 0.2500\n"
                               "     5 ->  6    0.998965 (99.793%)\n"
                               "  1234 ->1236    0.100000 ( 1.000%)\n\n";
    // Only the second table's two states are kept, so the 9 eV state and its "4 -> 7" pair do not
    // appear. The fused "1234 ->1236" still splits into 1234 and 1236.
    const ProgramStates read = readBytes(first + second);
    ASSERT_EQ(read.States.size(), 2u);
    EXPECT_EQ(read.States[0].Kind, "Triplet-A");
    EXPECT_DOUBLE_EQ(read.States[0].EnergyEv, 3.5);
    EXPECT_TRUE(read.States[0].Contributions.empty());
    EXPECT_EQ(read.States[1].Kind, "Singlet-A");
    EXPECT_DOUBLE_EQ(read.States[1].OscStrength, 0.25);
    const auto& pairs = read.States[1].Contributions;
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].From.Number, 5);
    EXPECT_EQ(pairs[0].To.Number, 6);
    EXPECT_EQ(pairs[1].From.Number, 1234);
    EXPECT_EQ(pairs[1].To.Number, 1236);
    // Exactly one note is expected, and it explains that only the last table was used.
    ASSERT_EQ(read.Notes.size(), 1u);
    EXPECT_NE(read.Notes[0].find("only the last one"), std::string::npos) << read.Notes[0];
}

// Each state and contribution records the line of the file it was read from, so the expected
// values show that the second run's table was used.
TEST(Psi4OutputReader, ReadsTheSecondOfTwoRealRuns) {
    LineReader reader(std::string(QUELVANT_TEST_DATA) + "/programs/psi4/psi4__tdscf-6__output.ref");
    const ProgramStates read = ReadPsi4Output(reader);
    ASSERT_EQ(read.States.size(), 1u);
    // The second table's row and contribution, not the first run's (lines 394 and 403).
    EXPECT_EQ(read.States[0].Line, 715);
    ASSERT_EQ(read.States[0].Contributions.size(), 1u);
    EXPECT_EQ(read.States[0].Contributions[0].Line, 724);
    ASSERT_EQ(read.Notes.size(), 1u);
    EXPECT_NE(read.Notes[0].find("2 TDSCF tables; only the last one, from line 713"),
              std::string::npos)
        << read.Notes[0];
}

// In a closed-shell listing the orbitals are numbered in the order listed, with no spin letter:
// 1A1 is 1, 1B2 is 2 and 2A1 is 3. So 1b2 -> 2a1 becomes "2" -> "3". "9b2" appears in no listing,
// so it keeps its text and has no Number, and one note is added.
TEST(Psi4OutputReader, AnOrbitalMissingFromTheOrbitalEnergiesKeepsItsLabel) {
    const std::string bytes =
        "    Orbital Energies [Eh]\n\n    Doubly Occupied:\n\n       1A1   -20.5     1B2    "
        "-0.6\n\n"
        "    Virtual:\n\n       2A1     0.5\n\n    Final Occupation by Irrep:\n" +
        kColumns + row(1, "A1->B2 (1 B2)", "17.78355", "0.0358") +
        "\nExcited State    1 (1 B2):   0.65353 au   69.72 nm f = 0.0358\n"
        "      1b2  ->   2a1     0.871549 (75.960%)\n"
        "      1a1  ->   9b2     0.490287 (24.038%)\n\n";
    const ProgramStates read = readBytes(bytes);
    ASSERT_EQ(read.States.size(), 1u);
    const auto& pairs = read.States[0].Contributions;
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].From.Text, "2");
    EXPECT_EQ(pairs[0].To.Text, "3");
    EXPECT_EQ(pairs[1].From.Text, "1");
    EXPECT_EQ(pairs[1].To.Text, "9b2");
    EXPECT_FALSE(pairs[1].To.Number);
    ASSERT_EQ(read.Notes.size(), 1u);
    EXPECT_NE(read.Notes[0].find("3a1"), std::string::npos) << read.Notes[0];
}

// A long job prints its orbital energies at every step: the last listing before the table numbers
// the orbitals and says whether the reference is open-shell, and the lines after the table keep
// their numbers.
TEST(Psi4OutputReader, TheLastOrbitalListingBeforeTheTableCounts) {
    // The open-shell listing comes first, but the closed-shell one is the last before the table.
    // The reference is therefore read as restricted: "(1 B2)" is a multiplicity, giving Kind
    // "Singlet-B2", and the orbitals get bare numbers.
    const std::string openShell =
        "    Orbital Energies [Eh]\n\n    Alpha Occupied:\n\n       2A1   -20.5     1B2    -0.6\n\n"
        "    Beta Occupied:\n\n       1B2   -20.5\n\n    Alpha Virtual:\n\n       1A1     0.5\n\n";
    const std::string closedShell =
        "    Orbital Energies [Eh]\n\n    Doubly Occupied:\n\n       1A1   -20.5     1B2    "
        "-0.6\n\n    Virtual:\n\n       2A1     0.5\n\n    Final Occupation by Irrep:\n";
    const std::string before = openShell + closedShell + kColumns +
                               row(1, "A1->B2 (1 B2)", "17.78355", "0.0358") +
                               "\nExcited State    1 (1 B2):   0.65353 au   69.72 nm f = 0.0358\n";
    const ProgramStates read = readBytes(before + "      1b2  ->   2a1     0.871549 (75.960%)\n\n");
    ASSERT_EQ(read.States.size(), 1u);
    EXPECT_EQ(read.States[0].Kind, "Singlet-B2");
    const auto& pairs = read.States[0].Contributions;
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].From.Text, "2");
    EXPECT_EQ(pairs[0].To.Text, "3");
    // The contribution sits on the line after everything in before. Its expected Line is therefore
    // the newline count of before plus 1, which shows that numbering runs on through the repeated
    // listings.
    EXPECT_EQ(pairs[0].Line, std::count(before.begin(), before.end(), '\n') + 1);
}

// Cuts a real output at two points: before the column titles, which leaves no table at all, and
// before the first row, which leaves titles without rows. A third case is an older summary table
// that has no strength columns. Each must be refused with the given fragment.
TEST(Psi4OutputReader, RefusesAnOutputCutBeforeItsStatesAndTablesWithoutStrengths) {
    std::ifstream file(std::string(QUELVANT_TEST_DATA) + "/programs/psi4/psi4__tdscf-8__output.ref",
                       std::ios::binary);
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string real = whole.str();
    const std::size_t columns = real.find("     #   Sym: GS->ES (Trans)");
    ASSERT_NE(columns, std::string::npos);
    // The search for the first row starts at the column titles, so the offset found lies inside
    // the table.
    const std::size_t rows = real.find("     1      A1->B2", columns);
    ASSERT_NE(rows, std::string::npos);
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        // Stopped while TDSCF was still iterating.
        {real.substr(0, columns), "out.txt has no excited states"},
        // Stopped after the column titles.
        {real.substr(0, rows), "the TDSCF table lists no states"},
        // Versions before 1.4 print energies only.
        {"    Final Energetic Summary:\n"
         "     #   Sym: GS->ES (Trans)       [au]            [eV]            (au)      \n"
         "     1         A->A (A)        0.24879         6.76994        -38.66859      \n",
         "older than 1.4 gives no oscillator strengths"},
    };
    for (const auto& c : cases) {
        const std::string message = messageOf(c.bytes);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace quelvant
