// ORCA outputs through the load command both front ends use: the program is told by the file's
// header, the states and orbital pairs come from its last absorption table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/Error.h"
#include "common/NumberText.h"
#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"
#include "support/FileBytes.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;
using test::Contains;

// The paths are namespace-scope strings, so the pointers kOutputs keeps to them stay valid for the
// whole run; all three sit under the QUELVANT_TEST_DATA folder.
const std::string kOrca5 = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca5.out";
const std::string kOrca6 = std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca6.out";
const std::string kGaussian =
    std::string(QUELVANT_TEST_DATA) + "/logs/cclib/cclib__basicGaussian09__dvb_td.out";

// Models one main window. The session and the fields use the same decimal separator, and the host
// draws on one recording canvas with no second canvas. The host is declared last because members
// are built in declaration order, and it binds references to the fields, the prompter and the
// canvas.
class Window {
  public:
    // The session gets the same separator as the starting texts, so the numbers it writes have the
    // fields' format.
    explicit Window(char separator) : fields(StartingTexts(separator)) {
        session.DecimalSeparator = separator;
    }

    // The grid row of a contribution of state v, counted from 0.
    TextRow pair(int v, int index) const {
        // StateRow gives the grid row that holds state v's own line, and its contributions follow
        // it, so index 0 is the row right after. For example, StateRow[v] = 5 with index 2 reads
        // row 8.
        const auto row = session.Esi.StateRow[static_cast<std::size_t>(v)] + 1 + index;
        return EsiGrid(session.Esi).at(static_cast<std::size_t>(row));
    }

    Session session;
    PlainFields fields;
    PlainPrompter prompter;
    test::RecordingCanvas plot{933, 408};
    Host host{fields, prompter, &plot, nullptr};
};

// One expected row of the state listing: the state number, plus the wavenumber and f as the texts
// the output prints, with '.' as separator.
struct Listed {
    int state;
    const char* cm;
    const char* f;
};

// One expected orbital pair of a state's contribution grid. In these cases the weight is the
// coefficient squared to six places, e.g. 0.96649752² ≈ 0.934117 and 0.53177986² ≈ 0.28279.
struct Pair {
    int state;
    int index;
    int count;  // contributions of the state
    const char* first;
    const char* second;
    const char* coefficient;
    const char* weight;
};

// One ORCA output and what loading it must give. start and end are the line numbers the load
// reports, and 3923 to 3932 is ten lines for the ten states. In esiRows the coefficients are
// absolute (-0.96649752 appears as 0.96649752) and the wavenumber is rounded (46230.3 to 46230).
// The wavelength is 1e7 / 46230.3 = 216.3089, shown as 216.31. f 1.171011871 shows as 1.171, with
// its trailing zero dropped. Every line ends in \r\n.
struct OutputCase {
    const std::string* path;
    long start, end;
    std::vector<Listed> listed;
    std::vector<Pair> pairs;  // singlets and triplets
    TextRow tripletRow;       // the grid row of the state of the second pair
    // The states above the default limits, at a Gaussian log's precision (wavelength to 2 decimals,
    // f to 4), which the ESI table writes whatever the program printed.
    std::string esiRows;
};

// The older layout lists the five singlets, then the five triplets; ORCA 6 sorts all ten by
// energy, triplets first. Both number the orbitals from 0 and the HOMO is 34.
const OutputCase kOutputs[] = {
    {&kOrca5,
     3923,
     3932,
     {{1, "43166.7", "0.005267213"}, {2, "46230.3", "1.171011871"}, {6, "25241", "0"}},
     {{2, 2, 3, "34", "35", "-0.96649752", "0.934117"},
      {6, 0, 4, "31", "38", "-0.12848717", "0.016509"},
      {10, 2, 3, "34", "36", "0.83518839", "0.69754"}},
     {"Excited", "State", "6:", "Triplet", "3.129488", "eV", "396.18", "nm", "f=0"},
     "2\t46230\t216.31\t1.171\t34 -> 35 (HOMO -> LUMO)\t0.96649752\r\n"
     "4\t57426\t174.14\t0.2183\t31 -> 36 (HOMO-3 -> LUMO+1)\t0.33180809\r\n"
     "\t\t\t\t33 -> 35 (HOMO-1 -> LUMO)\t0.57597375\r\n"
     "\t\t\t\t33 -> 38 (HOMO-1 -> LUMO+3)\t0.24021436\r\n"
     "\t\t\t\t34 -> 36 (HOMO -> LUMO+1)\t0.69058659\r\n"},
    {&kOrca6,
     3211,
     3220,
     {{1, "25239.3", "0"}, {7, "46226.2", "1.170940055"}, {6, "43168", "0.00503839"}},
     {{7, 2, 3, "34", "35", "0.96659001", "0.934296"},
      {1, 0, 4, "31", "38", "-0.12848466", "0.016508"},
      {5, 1, 3, "33", "35", "-0.53177986", "0.28279"}},
     {"Excited", "State", "1:", "Triplet-Bu", "3.129278", "eV", "396.21", "nm", "f=0"},
     "7\t46226\t216.33\t1.1709\t34 -> 35 (HOMO -> LUMO)\t0.96659001\r\n"
     "9\t57417\t174.16\t0.2181\t31 -> 36 (HOMO-3 -> LUMO+1)\t0.33234614\r\n"
     "\t\t\t\t33 -> 35 (HOMO-1 -> LUMO)\t0.57644251\r\n"
     "\t\t\t\t33 -> 38 (HOMO-1 -> LUMO+3)\t0.23949868\r\n"
     "\t\t\t\t34 -> 36 (HOMO -> LUMO+1)\t0.69019447\r\n"},
};

// Each test runs once per decimal separator, '.' and ',', as instantiated at the end of the file.
class OpenOrcaOutputTest : public ::testing::TestWithParam<char> {};

TEST_P(OpenOrcaOutputTest, ListsDrawsAndTablesTheStatesWithOrcasOrbitalNumbers) {
    // dec puts the parameter's separator into a text written with '.'.
    const char sep = GetParam();
    const auto dec = [sep](const std::string& text) { return test::WithSeparator(text, sep); };
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(*c.path);
        // A fresh window per output, so nothing from the first load reaches the second.
        Window w(sep);
        w.fields.setText(Field::Style, "4");
        LoadProgramOutput(w.session, w.host, *c.path);

        const ExcitationTable& table = w.session.Table;
        EXPECT_EQ(table.DataFileName, *c.path);
        // ASSERT rather than EXPECT, because the loops below index the arrays by state numbers up
        // to 10.
        ASSERT_EQ(table.StateCount, 10);
        // The listing is indexed by state number, so ten states take eleven entries; entry 0 is
        // not checked here.
        ASSERT_EQ(w.session.StateListing.size(), 11u);
        for (const Listed& l : c.listed) {
            SCOPED_TRACE(l.state);
            const auto v = static_cast<std::size_t>(l.state);
            const double cm = std::stod(l.cm);
            const TextRow& row = w.session.StateListing[v];
            EXPECT_EQ(row[0], "S0 --> S" + std::to_string(l.state));
            // The wavelength column is derived, not read: 1e7 divided by the wavenumber, e.g. 1e7
            // / 46230.3 = 216.3089 nm, formatted with the separator.
            EXPECT_EQ(row[1], FloatToStr(1e7 / cm, sep));
            EXPECT_EQ(row[2], dec(l.cm));
            EXPECT_EQ(row[3], dec(l.f));
            // Exact equality: the table keeps the parsed value, and its wavelength must come out
            // bit for bit as 1e7 / cm.
            EXPECT_EQ(table.WavenumberCm[v], cm);
            EXPECT_EQ(table.WavelengthNm[v], 1e7 / cm);
            EXPECT_EQ(row[4], FloatToStr(table.EnergyEv[v], sep));
            // The energy in eV follows from cm-1 times 1.23984e-4, e.g. 46230.3 cm-1 ≈ 5.732 eV;
            // the table's value only has to lie within 1e-6 eV of this.
            EXPECT_NEAR(table.EnergyEv[v], cm * 1.23984328882287e-4, 1e-6);
        }
        // Loading draws at once; any recorded call counts.
        EXPECT_FALSE(w.plot.calls.empty());

        EXPECT_EQ(w.fields.text(Field::HomoPosition), "34");
        EXPECT_TRUE(w.session.Esi.MatchesTable);
        // The load fills the contribution grid but does not show it.
        EXPECT_FALSE(w.session.EsiGridVisible);
        for (const Pair& p : c.pairs) {
            SCOPED_TRACE(p.state);
            EXPECT_EQ(w.session.Esi.ContributionCount[static_cast<std::size_t>(p.state)], p.count);
            const TextRow& row = w.pair(p.state, p.index);
            EXPECT_EQ(row[0], p.first);
            EXPECT_EQ(row[1], "->");
            EXPECT_EQ(row[2], p.second);
            EXPECT_EQ(row[3], p.coefficient);
            EXPECT_EQ(row[4], p.weight);
            // The last column labels the pair; only its "a -> b" part is pinned here, not the
            // HOMO/LUMO names.
            EXPECT_TRUE(Contains(row[5], std::string(p.first) + " -> " + p.second)) << row[5];
        }

        // Exactly three messages, in this order. The thresholds are formatted with the separator,
        // while the line numbers and the HOMO are integers.
        EXPECT_EQ(
            w.prompter.messages,
            (std::vector<std::string>{
                "The starting line of excitations detected! Starting from Line #" +
                    std::to_string(c.start),
                "The ending line of excitations detected! Ending at Line #" + std::to_string(c.end),
                "The lower wavelength limit is 100 nm. Threshold of f is " + dec("0.01") +
                    ". Threshold of CI coefficients is " + dec("0.2") +
                    ". The HOMO has an orbital number of 34. You should change these "
                    "conditions, if necessary!"}));

        // The ESI table is matched as one block: the header ending in the coefficient threshold,
        // then the rows of the states past the default limits, then an empty line.
        const std::string esi = EsiTableFile(w.session, w.fields);
        EXPECT_TRUE(
            Contains(esi, "|CI coef| ( > " + dec("0.2") + ")\r\n" + dec(c.esiRows) + "\r\n"))
            << esi;
    }
}

// A Gaussian log loaded after an ORCA output gives what it gives on its own.
TEST_P(OpenOrcaOutputTest, AGaussianLogAfterAnOrcaOutputIsReadAsBefore) {
    // The reference is the Gaussian log loaded into a window that has seen nothing else.
    Window alone(GetParam());
    LoadProgramOutput(alone.session, alone.host, kGaussian);
    Window after(GetParam());
    LoadProgramOutput(after.session, after.host, kOrca6);
    // Only the Gaussian load's messages are compared, so those of the ORCA load are dropped.
    after.prompter.messages.clear();
    LoadProgramOutput(after.session, after.host, kGaussian);
    // Listing, energies, grid and messages must all match the reference, so nothing from the ORCA
    // load may show in the Gaussian read.
    EXPECT_EQ(after.session.StateListing, alone.session.StateListing);
    EXPECT_EQ(after.session.Table.WavenumberCm, alone.session.Table.WavenumberCm);
    EXPECT_EQ(after.session.Table.EnergyEv, alone.session.Table.EnergyEv);
    EXPECT_EQ(EsiGrid(after.session.Esi), EsiGrid(alone.session.Esi));
    EXPECT_EQ(after.prompter.messages, alone.prompter.messages);
}

// An unrestricted run: spins become "A" and "B" and the labels name both sides with them.
TEST_P(OpenOrcaOutputTest, LabelsTheSpinsOfAnUnrestrictedOutput) {
    // A minimal unrestricted output: the program header, UHF, one state with one alpha and one
    // beta pair, and a one-row absorption table.
    const test::TempFolder folder;
    const fs::path path = folder / "radical.out";
    std::ofstream(path) << "                        * O   R   C   A *\n"
                           "                  Program Version 5.0.4 -  RELEASE  -\n"
                           "Hartree-Fock type      HFTyp           .... UHF\n"
                           "TD-DFT/TDA EXCITED STATES (UKS)\n"
                           "STATE  1:  E=   0.1 au  2.721 eV    21947.5 cm**-1 <S**2> =   0.75\n"
                           "    10a ->  11a  :     0.640000 (c=  0.80000000)\n"
                           "     9b ->  10b  :     0.250000 (c= -0.50000000)\n"
                           "\n"
                           "---------\n"
                           "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n"
                           "---------\n"
                           "State   Energy    Wavelength  fosc\n"
                           "---------\n"
                           "   1   21947.5    455.6   0.100000000\n"
                           "\n";
    Window w(GetParam());
    w.fields.setText(Field::Style, "4");
    LoadProgramOutput(w.session, w.host, path.string());
    ASSERT_EQ(w.session.Table.StateCount, 1);
    EXPECT_EQ(w.session.Table.WavenumberCm[1], 21947.5);
    // The HOMO field gets 10, the orbital that the first pair's label calls HOMO_A.
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "10");
    // Lower-case a and b become A and B, both in the orbital numbers and in HOMO_A/LUMO_A.
    EXPECT_EQ(w.pair(1, 0)[5], "10A -> 11A (HOMO_A -> LUMO_A)");
    EXPECT_EQ(w.pair(1, 1)[0], "9B");
    // Only the start of the beta label is checked, not how its orbitals are named relative to the
    // HOMO.
    EXPECT_TRUE(Contains(w.pair(1, 1)[5], "9B -> 10B (")) << w.pair(1, 1)[5];
}

// An ORCA output cut short is refused, naming the file and what it lacks; what was loaded
// before stays, whichever program wrote it.
TEST_P(OpenOrcaOutputTest, ARefusedOutputKeepsWhatWasLoadedBefore) {
    const test::TempFolder folder;
    // Both cuts are prefixes of the ORCA 5 output's bytes, written back unchanged in binary mode.
    const std::string bytes = test::ReadBytes(kOrca5);
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cuts[] = {
        {"no_table.out", bytes.substr(0, bytes.find("         ABSORPTION SPECTRUM VIA TRANS")),
         "is an ORCA output without an absorption spectrum"},
        {"cut_rows.out", bytes.substr(0, bytes.find("   4   57425.9")),
         "ends inside its absorption spectrum (the table from line 3918)"},
    };
    // Each cut is tried after a Gaussian log and after an ORCA 6 output, and the refusal must keep
    // either one.
    for (const std::string* earlier : {&kGaussian, &kOrca6}) {
        for (const auto& cut : cuts) {
            SCOPED_TRACE(*earlier + " then " + cut.name);
            const fs::path path = folder / cut.name;
            std::ofstream(path, std::ios::binary) << cut.text;
            Window w(GetParam());
            LoadProgramOutput(w.session, w.host, *earlier);
            // A copy of the session to compare against once the load is refused; the HOMO text and
            // the count of plot calls are kept the same way.
            const Session before = w.session;
            const std::string homo = w.fields.text(Field::HomoPosition);
            const auto calls = w.plot.calls.size();
            // Cleared so the check below shows that the refused load adds no message of its own.
            w.prompter.messages.clear();
            try {
                LoadProgramOutput(w.session, w.host, path.string());
                // Reached only if the load did not throw; the checks below still run.
                ADD_FAILURE() << "loaded";
            } catch (const Error& e) {
                // The message starts by naming the file with its full path, then says what is
                // wrong with it.
                EXPECT_TRUE(Contains(e.what(), "The file " + path.string() + " ")) << e.what();
                EXPECT_TRUE(Contains(e.what(), cut.says)) << e.what();
            }
            // Nothing reaches the window: no message, the same states, listing, grid and HOMO, and
            // no new drawing.
            EXPECT_TRUE(w.prompter.messages.empty());
            EXPECT_EQ(w.session.Table.StateCount, before.Table.StateCount);
            EXPECT_EQ(w.session.Table.WavenumberCm, before.Table.WavenumberCm);
            EXPECT_EQ(w.session.StateListing, before.StateListing);
            EXPECT_EQ(EsiGrid(w.session.Esi), EsiGrid(before.Esi));
            EXPECT_EQ(w.fields.text(Field::HomoPosition), homo);
            EXPECT_EQ(w.plot.calls.size(), calls);
        }
    }
}

// The instances are named Period and Comma, because gtest test names allow only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Separators, OpenOrcaOutputTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             return std::string(info.param == '.' ? "Period" : "Comma");
                         });

}  // namespace
}  // namespace quelvant
