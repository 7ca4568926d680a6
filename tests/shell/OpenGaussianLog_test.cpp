/*
 * Tests the command that opens an output with excited states. OpenGaussianLog asks the prompter
 * for a path. LoadProgramOutput then reads the last state listing, draws the spectrum, builds the
 * ESI records, sets the HOMO-position and wavelength-limit fields, and reports each step as a
 * prompter message. Window bundles the session, fields, scripted prompter and a recording energy
 * canvas. Most tests run once with '.' and once with ',' as the decimal separator. A failed or
 * cancelled load must leave the earlier data, fields and drawing as they were. Two corpus tests
 * check that real logs either load fully or are refused with a clear Error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/Error.h"
#include "esi/EsiBlockLoader.h"
#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// Path of a file in the test data's logs folder.
std::string fixture(const std::string& name) {
    return std::string(QUELVANT_TEST_DATA) + "/logs/" + name;
}

using test::Contains;

// A main window with its starting texts, a scripted prompter and a recording energy plot.
class Window {
  public:
    // The host gets the recording plot as its first canvas and nullptr as its second. The start
    // directory is the test's temporary folder, so any dirinf written lands there.
    explicit Window(char separator, const fs::path& startDir)
        : fields(StartingTexts(separator)), host{fields, prompter, &plot, nullptr} {
        session.DecimalSeparator = separator;
        session.Folders.StartDir = startDir.string();
    }

    // Column 5 of each EsiGrid row holds a contribution's label; true when any row's label equals
    // label exactly.
    bool hasLabel(const std::string& label) const {
        const TextGrid grid = EsiGrid(session.Esi);
        return std::any_of(grid.begin(), grid.end(),
                           [&](const TextRow& row) { return row[5] == label; });
    }

    Session session;
    PlainFields fields;
    PlainPrompter prompter;
    test::RecordingCanvas plot{933, 408};
    // Host holds references to fields, prompter and plot, so it must stay declared after them:
    // members are built in declaration order.
    Host host;
};

// The test parameter is the decimal separator.
class OpenGaussianLogTest : public ::testing::TestWithParam<char> {
  protected:
    // A successful dialog moves the process into the chosen folder; later tests get it back.
    void TearDown() override { fs::current_path(cwd_); }

    // Captured when the fixture is built, before any dialog changes the working folder.
    const fs::path cwd_ = fs::current_path();
    test::TempFolder startDir_;
};

TEST_P(OpenGaussianLogTest, LoadsStatesDrawsAndBuildsTheEsiRecordsOfALog) {
    const char sep = GetParam();
    // Rewrites the expected text's decimal points into the separator under test.
    const auto dec = [sep](const std::string& text) { return test::WithSeparator(text, sep); };
    Window w(sep, startDir_);
    const std::string path = fixture("cclib/cclib__basicGaussian09__dvb_td.out");
    // The scripted answer is the path the dialog returns.
    w.prompter.answers.push_back(path);
    OpenGaussianLog(w.session, w.host);

    EXPECT_EQ(w.session.Table.DataFileName, path);
    ASSERT_EQ(w.session.Table.StateCount, 5);
    // One row before the states, then one per state: 6 rows for 5 states.
    ASSERT_EQ(w.session.StateListing.size(), 6u);
    EXPECT_EQ(w.session.StateListing[1][0], "S0 --> S1");
    EXPECT_EQ(w.session.StateListing[1][1], dec("220.27"));
    EXPECT_EQ(w.session.StateListing[1][3], dec("0.0018"));
    // Drawn with the listing's values, then refined from the block without relisting.
    EXPECT_FALSE(w.plot.calls.empty());
    EXPECT_EQ(w.fields.text(Field::LeftEv), dec("12.3984328882287"));
    // The table keeps the listing's rounded 5.6287 eV, while the listing's column 4 shows the
    // block's 5.628743.
    EXPECT_EQ(w.session.Table.EnergyEv[1], 5.6287);
    // The wavenumber is 1e7 / 220.27, worked out in long double and then narrowed to double.
    EXPECT_EQ(w.session.Table.WavenumberCm[1], static_cast<double>(1e7L / 220.27));
    EXPECT_EQ(w.session.StateListing[1][4], dec("5.628743"));

    EXPECT_EQ(w.fields.text(Field::NmLimit), "100");
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "35");
    EXPECT_FALSE(w.session.EsiGridVisible);
    EXPECT_TRUE(w.session.Esi.MatchesTable);
    EXPECT_EQ(w.session.Esi.ContributionCount[1], 10);
    EXPECT_TRUE(w.hasLabel("34 -> 36"));
    EXPECT_TRUE(w.hasLabel("35 -> 37"));  // from "35 <- 37": the arrow is never interpreted

    // The three messages, in order: the listing's first line, its last line, and the loading
    // thresholds with the HOMO number.
    EXPECT_EQ(w.prompter.messages,
              (std::vector<std::string>{
                  "The starting line of excitations detected! Starting from Line #532",
                  "The ending line of excitations detected! Ending at Line #644",
                  "The lower wavelength limit is 100 nm. Threshold of f is " + dec("0.01") +
                      ". Threshold of CI coefficients is " + dec("0.2") +
                      ". The HOMO has an orbital number of 35. You should change these "
                      "conditions, if necessary!"}));
}

TEST_P(OpenGaussianLogTest, TakesTheLastListingAndLabelsInTheChosenStyle) {
    Window w(GetParam(), startDir_);
    // Style 7 labels contributions by HOMO/LUMO names with a spin suffix.
    w.fields.setText(Field::Style, "7");
    LoadProgramOutput(w.session, w.host, fixture("two_listings_unrestricted.log"));
    // Of the two listings, the last one, with 3 states, is loaded.
    EXPECT_EQ(w.session.Table.StateCount, 3);
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "106");
    // Index 0 is unused; entries 1 to 3 are the three states' contribution counts.
    EXPECT_EQ(w.session.Esi.ContributionCount,
              (std::vector<int>{0, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(w.hasLabel("HOMO-2_A -> LUMO+1_A"));
    EXPECT_TRUE(w.hasLabel("HOMO-1_B -> HOMO_B"));
    EXPECT_EQ(w.prompter.messages.size(), 4u);
    // With two listings, the third of four messages reports how many were found.
    EXPECT_TRUE(Contains(w.prompter.messages[2], "2 listings"));
}

// A flat spectrum is not drawn, but the fields, the ESI records and the closing message are still
// set.
TEST_P(OpenGaussianLogTest, AFlatSpectrumIsReportedAndTheLoadGoesOn) {
    Window w(GetParam(), startDir_);
    LoadProgramOutput(w.session, w.host, fixture("flat_triplets.log"));
    EXPECT_TRUE(w.plot.calls.empty());
    EXPECT_EQ(w.session.Table.StateCount, 2);
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "35");
    EXPECT_EQ(w.fields.text(Field::NmLimit), "100");
    EXPECT_TRUE(w.session.Esi.MatchesTable);
    ASSERT_EQ(w.prompter.messages.size(), 4u);
    EXPECT_TRUE(Contains(w.prompter.messages[2], "flat")) << w.prompter.messages[2];
    EXPECT_TRUE(Contains(w.prompter.messages[3], "The lower wavelength limit is 100 nm."));
}

TEST_P(OpenGaussianLogTest, ReportsAStateCountTheBlockDoesNotMatchAndGoesOn) {
    Window w(GetParam(), startDir_);
    const fs::path log = startDir_ / "surplus.log";
    {
        // Scoped, so the stream is closed and flushed before the load reads the file.
        std::ofstream out(log);
        out << " Excitation energies and oscillator strengths:\n \n"
               " Excited State   1:      Singlet-A      3.10 eV  400 nm  f=0.12\n"
               "      76 -> 78         0.65\n \n"
               "     Excited State   2:      Singlet-A      4.20 eV  295 nm  f=0.01\n"
               " SavETr:  write\n";
    }
    LoadProgramOutput(w.session, w.host, log.string());
    // Only one state is kept, and the third message is the state-count mismatch message.
    EXPECT_EQ(w.session.Table.StateCount, 1);
    ASSERT_EQ(w.prompter.messages.size(), 4u);
    EXPECT_EQ(w.prompter.messages[2], kStateCountMismatchMessage);
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "76");
}

TEST_P(OpenGaussianLogTest, AFailedLoadKeepsWhatWasLoadedBefore) {
    // Each bad file must throw an Error containing its path and the given fragment; one file may
    // appear twice to check two fragments.
    const struct {
        std::string file;
        std::string says;  // besides the file's path
    } cases[] = {
        {"comma_number.log", "line 7"},
        {"comma_number.log", "'354,24'"},
        {"zero_wavelength.log", "line 4"},
        {"lowercase_spin.log", "line 6"},
        {"lowercase_spin.log", "80b -> 81b"},
        {"cclib/cclib__basicGaussian16__dvb_eomccsd.log", "EOM-CCSD amplitudes"},
        {"not_a_log.txt", "no excited states"},
        {"absent.log", "Cannot open"},
    };
    for (const auto& c : cases) {
        // A fresh window per case, loaded with the three-state log; then two fields are edited so
        // that their survival can be checked.
        Window w(GetParam(), startDir_);
        LoadProgramOutput(w.session, w.host, fixture("two_listings_unrestricted.log"));
        // A whole copy of the session, kept to compare the tables, listing and ESI records
        // against.
        const Session before = w.session;
        const auto calls = w.plot.calls.size();
        const std::string homo = w.fields.text(Field::HomoPosition);
        w.fields.setText(Field::NmLimit, "250");
        w.fields.setText(Field::LeftEv, "x");

        const std::string path = fixture(c.file);
        try {
            LoadProgramOutput(w.session, w.host, path);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), path)) << e.what();
            EXPECT_TRUE(Contains(e.what(), c.says)) << e.what();
        }
        // The failed file's path is still stored as the data file name.
        EXPECT_EQ(w.session.Table.DataFileName, path);
        EXPECT_EQ(w.session.Table.StateCount, 3) << c.file;
        EXPECT_EQ(w.session.Table.WavelengthNm, before.Table.WavelengthNm) << c.file;
        EXPECT_EQ(w.session.Table.EnergyEv, before.Table.EnergyEv) << c.file;
        EXPECT_EQ(w.session.StateListing, before.StateListing) << c.file;
        EXPECT_EQ(EsiGrid(w.session.Esi), EsiGrid(before.Esi)) << c.file;
        EXPECT_EQ(w.session.Esi.ContributionCount, before.Esi.ContributionCount) << c.file;
        EXPECT_EQ(w.plot.calls.size(), calls) << c.file;
        EXPECT_EQ(w.fields.text(Field::HomoPosition), homo) << c.file;
        EXPECT_EQ(w.fields.text(Field::NmLimit), "250") << c.file;
        EXPECT_EQ(w.fields.text(Field::LeftEv), "x") << c.file;
    }
}

// The dialog is asked once and gives no file. No message follows, the loaded data stay, and no
// dirinf is written.
TEST_P(OpenGaussianLogTest, ACancelledDialogChangesNothing) {
    Window w(GetParam(), startDir_);
    LoadProgramOutput(w.session, w.host, fixture("flat_triplets.log"));
    const std::string dataFile = w.session.Table.DataFileName;
    w.prompter.messages.clear();
    OpenGaussianLog(w.session, w.host);
    EXPECT_EQ(w.prompter.asked.size(), 1u);
    EXPECT_TRUE(w.prompter.messages.empty());
    EXPECT_EQ(w.session.Table.DataFileName, dataFile);
    EXPECT_EQ(w.session.Table.StateCount, 2);
    EXPECT_FALSE(fs::exists(startDir_ / "dirinf"));
}

// Names the two instances "Period" and "Comma" after the separator.
INSTANTIATE_TEST_SUITE_P(Separators, OpenGaussianLogTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             return std::string(info.param == '.' ? "Period" : "Comma");
                         });

// Every real log of the corpus: the TD-DFT, TDA and CIS ones load completely; the others are
// refused with a message and leave the loaded data alone.
TEST(OpenGaussianLogCorpusTest, LoadsTheRealLogsOrRefusesThemClearly) {
    // The corpus folder comes from a compile-time definition and is asserted to exist.
    const fs::path corpus = QUELVANT_CORPUS;
    ASSERT_TRUE(fs::is_directory(corpus))
        << "The corpus of real logs is missing: it is expected at " << corpus
        << ", beside the project checkout";
    // For refused logs, states and homo are 0 and label is empty.
    const struct {
        std::string file;
        int states;
        int homo;
        std::string label;    // one contribution's label in style 1
        std::string refusal;  // part of the error, empty when the log loads
    } cases[] = {
        {"cclib__basicGaussian09__dvb_td.out", 5, 35, "34 -> 36", ""},
        {"cclib__basicGaussian16__dvb_td.out", 5, 35, "35 -> 36", ""},
        {"cclib__basicGaussian09__CO_TD_delta.log", 24, 7, "7 -> 8", ""},
        {"cclib__basicGaussian16__water_cis.log", 10, 5, "5 -> 6", ""},
        {"cclib-data__Gaussian09__benzene_excited_states_optimization_issue889.log", 20, 21,
         "21 -> 22", ""},
        {"cclib-data__Gaussian09__534.out", 3, 17, "16 -> 18", ""},
        {"molextract__test_files__b-carotene.log", 50, 148, "147 -> 150", ""},
        {"chemsmart__tddft__tddft_r1s50_gas_radical_anion.log", 50, 106, "104A -> 108A", ""},
        {"cclib__basicGaussian03__dvb_td.out", 5, 35, "34 -> 36", ""},
        {"cclib__basicGaussian16__dvb_eomccsd.log", 0, 0, "", "EOM-CCSD amplitudes"},
        {"README.md", 0, 0, "", "no excited states"},
    };
    const test::TempFolder startDir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from the two-state flat log with HOMO 35, so a refusal can be checked
        // against those values.
        Window w('.', startDir);
        LoadProgramOutput(w.session, w.host, fixture("flat_triplets.log"));
        w.prompter.messages.clear();
        const std::string path = (corpus / c.file).string();
        if (c.refusal.empty()) {
            ASSERT_NO_THROW(LoadProgramOutput(w.session, w.host, path));
            EXPECT_EQ(w.session.Table.StateCount, c.states);
            EXPECT_EQ(w.session.StateListing.size(), static_cast<std::size_t>(c.states) + 1);
            EXPECT_EQ(w.fields.text(Field::HomoPosition), std::to_string(c.homo));
            EXPECT_TRUE(w.hasLabel(c.label));
            // Every loaded state must have at least one contribution.
            for (int v = 1; v <= c.states; ++v) EXPECT_GT(w.session.Esi.ContributionCount[v], 0);
            const auto& m = w.prompter.messages;
            // No loaded corpus log may trigger the state-count mismatch message.
            EXPECT_EQ(std::count(m.begin(), m.end(), std::string(kStateCountMismatchMessage)), 0);
            ASSERT_FALSE(m.empty());
            EXPECT_TRUE(
                Contains(m.back(), "The HOMO has an orbital number of " + std::to_string(c.homo)));
        } else {
            try {
                LoadProgramOutput(w.session, w.host, path);
                ADD_FAILURE() << "loaded";
            } catch (const Error& e) {
                EXPECT_TRUE(Contains(e.what(), c.refusal)) << e.what();
            }
            // Refused before any message about the listing.
            EXPECT_TRUE(w.prompter.messages.empty()) << w.prompter.messages.front();
            // The refused log left the earlier two-state table and HOMO field alone.
            EXPECT_EQ(w.session.Table.StateCount, 2);
            EXPECT_EQ(w.fields.text(Field::HomoPosition), "35");
        }
    }
}

// A radical anion (106 alpha, 105 beta electrons): beta orbitals are named from the beta HOMO,
// de-excitations keep their arrow, and HOMOpos and its message keep the alpha number.
TEST(OpenGaussianLogCorpusTest, NamesTheOrbitalsOfAnUnrestrictedLogBySpin) {
    // 106 alpha and 105 beta electrons, per the comment above.
    const std::string path =
        (fs::path(QUELVANT_CORPUS) / "chemsmart__tddft__tddft_r1s50_gas_radical_anion.log")
            .string();
    const test::TempFolder startDir;
    Window w('.', startDir);
    // Style 4 labels each contribution with both the orbital numbers and the HOMO/LUMO names.
    w.fields.setText(Field::Style, "4");
    LoadProgramOutput(w.session, w.host, path);
    // HOMOpos keeps the alpha number, 106, even though the beta HOMO is 105.
    EXPECT_EQ(w.fields.text(Field::HomoPosition), "106");
    EXPECT_TRUE(Contains(w.prompter.messages.back(), "The HOMO has an orbital number of 106."));
    for (const char* label :
         {"105B -> 106B (HOMO_B -> LUMO_B)", "106A <- 107A (HOMO_A <- LUMO_A)",
          "104A -> 108A (HOMO-2_A -> LUMO+1_A)", "105B <- 106B (HOMO_B <- LUMO_B)"})
        EXPECT_TRUE(w.hasLabel(label)) << label;
}

}  // namespace
}  // namespace quelvant
