/*
 * Feeds small hand-written excerpts of each program's layout to the per-program readers, to pin
 * their behaviour on awkward input. readBytes wraps bytes in a LineReader named "out.txt", so
 * every error message cites that name. messageOf turns a thrown Error into its text, or returns a
 * fixed marker when the read succeeds. The BadLine table checks the start of each reader's message
 * for one malformed line per case. The remaining tests cover outputs without states, which
 * oscillator strength is taken, how orbital labels and numbers are kept or renumbered by the last
 * orbital listing, and inputs with many states and large orbital numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "common/LineReader.h"
#include "input/AdfOutputReader.h"
#include "input/DaltonOutputReader.h"
#include "input/JaguarOutputReader.h"
#include "input/Psi4OutputReader.h"
#include "input/TurbomoleOutputReader.h"

namespace quelvant {
namespace {

using Reader = ProgramStates (*)(LineReader&);

// The name "out.txt" is what every expected message below quotes as the file.
ProgramStates readBytes(Reader read, const std::string& bytes) {
    LineReader reader("out.txt", bytes);
    return read(reader);
}

// Only Error is caught; any other exception escapes and fails the test on its own.
std::string messageOf(Reader read, const std::string& bytes) {
    try {
        readBytes(read, bytes);
    } catch (const Error& e) {
        return e.what();
    }
    // This marker starts with "(", while every expected message starts with "out.txt" or "The
    // file". So a read that wrongly succeeds still fails the comparison.
    return "(read without complaint)";
}

// Small hand-written excerpts in each program's layout, cut to what the trap needs.

const std::string kEscfState =
    "                         1 singlet a1 excitation\n"
    " Excitation energy / eV:                  8.466699968968847\n"
    " Oscillator strength:\n"
    "    length representation:               0.9461905579062439E-01\n"
    " Rotatory strength:\n"
    "    length representation:               0.5\n"
    " Dominant contributions:\n"
    "      occ. orbital   energy / eV   virt. orbital     energy / eV   |coeff.|^2*100\n"
    "        5 a1            -10.76           2 b1              -0.78       64.0\n"
    "\n";

// One DALTON state with two LENGTH oscillator-strength lines, whose values the reader is expected
// to sum. Its one contribution is 3(1) -> 5(2), orbital(symmetry), with coefficient 0.4829453951.
// The trailing blank line ends the block.
const std::string kDaltonState =
    " @ Excited state no:    1 in symmetry 3  ( Bu )\n"
    "@                      5.3359879     eV;   43037.648     cm-1;   514.84460     kJ / mol\n"
    "@ Oscillator strength (LENGTH)   :  8.93857023E-03  (Transition moment :  0.26 )\n"
    "@ Oscillator strength (LENGTH)   :  0.15207977      (Transition moment :  1.07 )\n"
    "      Index(r,s)      r      s        (r s) operator      (s r) operator\n"
    "      ----------    -----  -----      --------------      --------------\n"
    "         308        3(1)  5(2)        0.4829453951       -0.0024873544\n"
    "\n";

// One singlet state in the summary: 4.64885 eV, f 0.1646E-01, symmetry B.u; the blank line closes
// the table.
const std::string kAdfSummary =
    " All SINGLET-SINGLET excitation energies \n"
    "\n"
    " no.     E/a.u.        E/eV      f           Symmetry\n"
    " -----------------------------------------------------\n"
    "   1:     0.17084      4.64885   0.1646E-01  B.u         \n"
    "\n";

// An orbital listing of ADF's with rows "irrep number": by energy in the order given.
std::string adfListing(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Every row gets the same occupation and energies. So only the order of the rows can rank the
    // orbitals.
    std::string text =
        " Orbital Energies, all Irreps\n"
        " ========================================\n"
        "\n"
        " Irrep        no.  (spin)   Occup              E (au)                E (eV)\n"
        " ---------------------------------------------------------------------------\n";
    for (const auto& [irrep, number] : rows)
        text += " " + irrep + "           " + number +
                "             2.00       -0.99079095689945E+01      -269.6079\n";
    return text + "\n";
}

// Four lines: the column header, split over two literals but one line, the dashes, one state row
// (17.78355 eV, f 0.0358 in the first length column) and a blank line. Cases below cut it at "
// 1" to keep only the header and dashes.
const std::string kPsi4Table =
    "     #   Sym: GS->ES (Trans)        au              eV              au          au (length)"
    "    au (velocity)    au (length)    au (velocity)\n"
    "    ---- -------------------- --------------- --------------- --------------- "
    "---------------\n"
    "     1      A1->B2 (1 B2)      0.65353         17.78355       -75.02710        0.0358"
    "          0.0156          0.0000         -0.0000\n"
    "\n";

// Every reader cites a line it cannot read in one form: file, line number, the line, what is
// wrong, with control bytes made visible.
struct BadLine {
    // Becomes the gtest name of the case, so each must be unique and alphanumeric.
    const char* name;
    Reader read;
    std::string bytes;
    // Expected prefix of the error text: file, 1-based line number, the line with its leading
    // blanks stripped, then the reason.
    std::string message;
};

const BadLine kBadLines[] = {
    {"JaguarEnergy", ReadJaguarOutput, "  Excited State   1:     5.39x3 eV       229.93 nm\n",
     "out.txt, line 1 (\"Excited State   1:     5.39x3 eV       229.93 nm\"): the excitation "
     "energy"},
    {"JaguarPair", ReadJaguarOutput,
     "  Excited State   1:     5.3923 eV       229.93 nm\n  ------------   ---------\n"
     "    34 =>  3x6 0.75\n",
     "out.txt, line 3 (\"34 =>  3x6 0.75\"): the orbital number"},
    {"EscfPercent", ReadTurbomoleOutput,
     "                         1 singlet a excitation\n Dominant contributions:\n"
     "        7 a   -10.76     9 a   -0.78    9.6.7\n",
     "out.txt, line 3 (\"7 a   -10.76     9 a   -0.78    9.6.7\"): the percentage"},
    {"Exspectrum", ReadTurbomoleOutput,
     "# Excitation spectrum ; written at 2021-01-02\n       1 a   0.3   8.4667x   68288.5   "
     "146.4\n",
     "out.txt, line 2 (\"1 a   0.3   8.4667x   68288.5   146.4\"): the energy in eV"},
    {"Ricc2Row", ReadTurbomoleOutput,
     " | sym | multi | state |   CC2 excitation energies  |  %t1   |  %t2   |\n"
     " | a   |   1   |   1   |    0.3257471 |    8.8640\r3 |  71493.234 |  94.89 |   5.11 |\n",
     "out.txt, line 2 (\"| a   |   1   |   1   |    0.3257471 |    8.8640\\r3 |"},
    {"DaltonStrength", ReadDaltonOutput,
     " @ Excited state no:    1 in symmetry 3  ( Bu )\n"
     "@ Oscillator strength (LENGTH)   :  8.9385702E-0Q\n",
     "out.txt, line 2 (\"@ Oscillator strength (LENGTH)   :  8.9385702E-0Q\"): the oscillator "
     "strength"},
    {"DaltonEnergyOfAnEarlierStep", ReadDaltonOutput,
     " Sym       Hartree-Fock orbital energies\n1 Ag    -10.0   0.3.4\n    E(LUMO) :     0.1 au\n"
     " Sym       Hartree-Fock orbital energies\n1 Ag    -10.0   0.3\n    E(LUMO) :     0.1 au\n" +
         kDaltonState,
     "out.txt, line 2 (\"1 Ag    -10.0   0.3.4\"): the orbital energy"},
    {"AdfRow", ReadAdfOutput,
     " All SINGLET-SINGLET excitation energies \n\n -----\n   1:     0.17084      4.64885   "
     "0.16x6E-01  B.u\n",
     "out.txt, line 4 (\"1:     0.17084      4.64885   0.16x6E-01  B.u\"): the oscillator "
     "strength"},
    {"AdfListingRowOfAnEarlierStep", ReadAdfOutput,
     adfListing({{"A.g", "1"}, {"B.u", "1"}, {"B.u", "x"}}) + adfListing({{"A.g", "1"}}) +
         kAdfSummary,
     "out.txt, line 8 (\"B.u           x             2.00       -0.99079095689945E+01      "
     "-269.6079\"): the orbital number"},
    {"Psi4Row", ReadPsi4Output,
     kPsi4Table.substr(0, kPsi4Table.find("     1")) +
         "     1      A1->B2 (1 B2)      0.65353         17.7x355       -75.02710        0.0358\n",
     "out.txt, line 3 (\"1      A1->B2 (1 B2)      0.65353         17.7x355       -75.02710        "
     "0.0358\"): the excitation energy"},
    {"Psi4CutRow", ReadPsi4Output,
     kPsi4Table.substr(0, kPsi4Table.find("     1")) + "     1      A1->B2 (1 B2)      0.65353\n",
     "out.txt, line 3 (\"1      A1->B2 (1 B2)      0.65353\"): a row of the TDSCF table"},
    {"Psi4Coefficient", ReadPsi4Output,
     kPsi4Table + "Excited State    1 (1 B2):   0.65353 au   69.72 nm f = 0.0358\n"
                  "      3a1  ->   2b2     0.87x549 (75.960%)\n",
     "out.txt, line 6 (\"3a1  ->   2b2     0.87x549 (75.960%)\"): the coefficient"},
    {"Psi4Heading", ReadPsi4Output,
     kPsi4Table + "Excited State    2 (1 B2):   0.75067 au   60.70 nm f = 1.1438\n",
     "out.txt, line 5 (\"Excited State    2 (1 B2):   0.75067 au   60.70 nm f = 1.1438\"): the "
     "TDSCF table above lists no state 2"},
};

// Parameterised over kBadLines, so each entry runs as its own test.
class ProgramBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ProgramBadLine, IsCitedWithFileLineAndText) {
    const BadLine& c = GetParam();
    // Only the prefix is compared, so any text after the reason is free to change.
    EXPECT_EQ(messageOf(c.read, c.bytes).substr(0, c.message.size()), c.message);
}

INSTANTIATE_TEST_SUITE_P(Readers, ProgramBadLine, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A ground-state run, or an output cut before its states, is refused naming the file.
TEST(ProgramOutputTraps, OutputsWithoutStatesAreRefused) {
    // Text with no excited states at all. It is given to all five readers, not just Jaguar's.
    const std::string groundState = "  Jaguar version 8.3, release 13\n HOMO energy: -0.15\n";
    for (Reader read :
         {ReadJaguarOutput, ReadTurbomoleOutput, ReadDaltonOutput, ReadAdfOutput, ReadPsi4Output}) {
        const std::string message = messageOf(read, groundState);
        // rfind with position 0 is a starts-with test: the message must begin with this sentence.
        EXPECT_EQ(message.rfind("The file out.txt has no excited states", 0), 0u) << message;
    }
    // The CCS pre-optimisation table alone is not the final one.
    const std::string ccsOnly =
        " ricc2 (host) : TURBOMOLE rev. V7.4.1 compiled\n"
        " | sym | multi | state |          CCS excitation energies           |\n"
        " | a   |   1   |   1   |    0.3257471 |    8.86403 |  71493.234 |\n"
        " +==================================================================+\n";
    // A ricc2 output with only the CCS table must still be refused, and the message must mention
    // %t1.
    EXPECT_NE(messageOf(ReadTurbomoleOutput, ccsOnly).find("%t1"), std::string::npos);
}

TEST(ProgramOutputTraps, EscfTakesTheLengthOscillatorStrengthAndKeepsIrrepLabels) {
    // Two irreps, a1 and b1, with occupied counts 5 and 1; with more than one irrep, escf orbital
    // numbers stay per-irrep labels.
    const std::string occupation =
        "   irrep   mo's   occupied\n    a1      20        5\n    b1       8        1\n\n";
    const ProgramStates read = readBytes(ReadTurbomoleOutput, occupation + kEscfState);
    ASSERT_EQ(read.States.size(), 1u);
    // The rotatory strength's length representation comes after: not f.
    EXPECT_DOUBLE_EQ(read.States[0].OscStrength, 0.09461905579062439);
    ASSERT_EQ(read.States[0].Contributions.size(), 1u);
    const ProgramContribution& pair = read.States[0].Contributions[0];
    // Two irreps: the numbers are per irrep and stay TURBOMOLE's labels.
    EXPECT_EQ(pair.From.Text, "5a1");
    EXPECT_FALSE(pair.From.Number);
    EXPECT_EQ(pair.To.Text, "2b1");
    // The escf column is |coeff.|^2*100, so 64.0 gives sqrt(64.0 / 100) = 0.8.
    EXPECT_DOUBLE_EQ(pair.Coefficient, 0.8);
    // Exactly two notes are expected; their wording is not compared here.
    EXPECT_EQ(read.Notes.size(), 2u);
}

TEST(ProgramOutputTraps, ExspectrumWithoutLengthColumnAndTabs) {
    // No oscillator-strength column, and the state row is split by tabs rather than spaces.
    const std::string table =
        "# Excitation spectrum ; written at 2021-01-02\n"
        "#     Exc.     energy (Eh)   energy (eV)   energy (cm-1)   energy (nm)\n"
        "\t1 a\t0.311145\t8.46670\t68288.515\t146.438\n";
    const ProgramStates read = readBytes(ReadTurbomoleOutput, table);
    ASSERT_EQ(read.States.size(), 1u);
    EXPECT_DOUBLE_EQ(read.States[0].EnergyEv, 8.46670);
    // With no f column, the strength is expected to be 0 rather than a read error.
    EXPECT_EQ(read.States[0].OscStrength, 0);
    // No f and no contributions: each said once.
    EXPECT_EQ(read.Notes.size(), 2u);
}

TEST(ProgramOutputTraps, DaltonOrbitalsBeyondThePrintedEnergiesKeepTheirText) {
    // Symmetry 1 has 3 orbitals, all printed; symmetry 2 has 6, of which only 4 are printed.
    const std::string orbitals =
        " Number of orbitals in each symmetry:           3    6\n"
        " Sym       Hartree-Fock orbital energies\n"
        "1 Ag    -10.0   -0.5   0.3\n"
        "2 Au    -0.7    -0.2   0.1   0.4\n"
        "    E(LUMO) :     0.1 au (symmetry 2)\n";
    // A second contribution row whose target 9(2) lies beyond the four printed energies of
    // symmetry 2.
    const std::string pastPrinted =
        "         309        2(1)  9(2)        0.3                  0.0\n";
    // An earlier step of the job printed other energies: the last ones count.
    std::string earlier = orbitals;
    // Changes the first "0.3", which is Ag's third energy, to 0.6 in the earlier listing only.
    // With 0.6, 3(1) would rank 7th, after 0.4, instead of 6th, so the expected "6" proves that
    // the last listing is used.
    earlier.replace(earlier.find("0.3"), 3, "0.6");
    std::string bytes = earlier + orbitals + kDaltonState;
    // bytes.size() - 1 is the blank line's newline at the end of kDaltonState. Inserting there
    // puts the row after row 308, inside the same block.
    bytes.insert(bytes.size() - 1, pastPrinted);
    const ProgramStates read = readBytes(ReadDaltonOutput, bytes);
    ASSERT_EQ(read.States.size(), 1u);
    // 8.93857023E-03 + 0.15207977 = 0.16101834, the two LENGTH lines added together.
    EXPECT_DOUBLE_EQ(read.States[0].OscStrength, 8.93857023E-03 + 0.15207977);
    EXPECT_EQ(read.States[0].Kind, "Singlet-Bu(1)");
    const auto& pairs = read.States[0].Contributions;
    ASSERT_EQ(pairs.size(), 2u);
    // 3(1) is Ag's 0.3 and 5(2) Au's second orbital, -0.2: by energy -10.0 -0.7 -0.5 -0.2 ...
    EXPECT_EQ(pairs[0].From.Text, "6");
    EXPECT_EQ(pairs[0].To.Text, "4");
    // 9(2) has no printed energy (0.4 is the highest printed of a cut symmetry): as printed.
    EXPECT_EQ(pairs[1].To.Text, "9(2)");
    EXPECT_FALSE(pairs[1].To.Number);
}

TEST(ProgramOutputTraps, AdfWithoutAnOrbitalListingKeepsItsLabels) {
    const std::string pairs =
        " Symmetry B.u  \n"
        "    Excitation  Occupied to virtual  Contribution       \n"
        "     1:   2b.g     ->   3a.u        0.6400 -0.6991 -0.9426  0.0000\n"
        "\n";
    // The contribution block comes before the summary and there is no orbital listing, so the
    // labels stay as ADF prints them.
    const ProgramStates read = readBytes(ReadAdfOutput, pairs + kAdfSummary);
    ASSERT_EQ(read.States.size(), 1u);
    EXPECT_DOUBLE_EQ(read.States[0].EnergyEv, 4.64885);
    ASSERT_EQ(read.States[0].Contributions.size(), 1u);
    EXPECT_EQ(read.States[0].Contributions[0].From.Text, "2b.g");
    // 0.6400 in the first contribution column gives sqrt(0.6400) = 0.8.
    EXPECT_DOUBLE_EQ(read.States[0].Contributions[0].Coefficient, 0.8);
}

// A long job prints its orbitals at every step: the last listing numbers them.
TEST(ProgramOutputTraps, AdfNumbersOrbitalsByTheLastListing) {
    const std::string pairs =
        " Symmetry B.u  \n"
        "    Excitation  Occupied to virtual  Contribution       \n"
        "     1:   2b.g     ->   3a.u        0.6400 -0.6991 -0.9426  0.0000\n"
        "\n";
    // In the first listing 2b.g would rank 2nd. In the last (A.u1, B.g1, A.u2, B.g2, A.u3) it
    // ranks 4th, and 3a.u ranks 5th.
    const ProgramStates read = readBytes(
        ReadAdfOutput,
        adfListing({{"B.g", "1"}, {"B.g", "2"}, {"A.u", "1"}, {"A.u", "2"}, {"A.u", "3"}}) +
            adfListing({{"A.u", "1"}, {"B.g", "1"}, {"A.u", "2"}, {"B.g", "2"}, {"A.u", "3"}}) +
            pairs + kAdfSummary);
    ASSERT_EQ(read.States.size(), 1u);
    ASSERT_EQ(read.States[0].Contributions.size(), 1u);
    EXPECT_EQ(read.States[0].Contributions[0].From.Number, 4);
    EXPECT_EQ(read.States[0].Contributions[0].To.Number, 5);
}

TEST(ProgramOutputTraps, LargeOrbitalNumbersAndManyStatesAreRead) {
    std::string bytes;
    // 120 Jaguar states, each with one row 1234 => 1236 at 0.7. to_string writes the energies with
    // six decimals, 3.010000 up to 4.200000.
    for (int n = 1; n <= 120; ++n)
        bytes += "  Excited State " + std::to_string(n) + ":  " + std::to_string(3 + n * 0.01) +
                 " eV   200.0 nm\n  ------------   ---------\n    1234 =>  1236     0.7\n\n";
    const ProgramStates read = readBytes(ReadJaguarOutput, bytes);
    ASSERT_EQ(read.States.size(), 120u);
    // Absolute Jaguar numbers pass through unchanged: the text "1234" and the number 1236.
    EXPECT_EQ(read.States[119].Contributions.at(0).From.Text, "1234");
    EXPECT_EQ(read.States[119].Contributions.at(0).To.Number, 1236);
}

}  // namespace
}  // namespace quelvant
