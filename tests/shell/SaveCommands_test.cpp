/*
 * Tests the shell's file commands: importing a wavelength table and saving the energy spectrum,
 * the wavelength spectrum and the ESI table. Each test gets a Session, text fields, a scripted
 * prompter and a Host in a private folder with start and data subfolders. A path queued in the
 * prompter's answers plays the file dialog's choice, and an empty queue plays a cancel. The
 * commands remember the chosen folder in a dirinf file in the start folder, so several tests check
 * that file alongside the written output. Most tests run under both decimal separators, and the
 * failure tests check that an Error is thrown and that an existing output file keeps its bytes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/Error.h"
#include "export/SpectrumFile.h"
#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"
#include "support/EsiRecordsOf.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// Folder of sample tables under the test data root that the build passes in as QUELVANT_TEST_DATA.
const std::string kTables = std::string(QUELVANT_TEST_DATA) + "/tables";

using test::CrLfLines;
using test::ReadBytes;
using test::WithSeparator;

// A main window's worth of state in a private start folder, with scripted dialogs and no picture.
class CommandTest : public ::testing::TestWithParam<char> {
  protected:
    void SetUp() override {
        // Saved so TearDown can restore it, since a command changes the working directory to the
        // folder the user picked.
        previousDir_ = fs::current_path();
        fs::create_directories(root_ / "start");
        fs::create_directories(root_ / "data");
        session.DecimalSeparator = separator();
        // dirinf is kept in this folder, apart from the data folder where the tests save.
        session.Folders.StartDir = (root_ / "start").string();
        // Starting field texts written with this run's separator, as a fresh window would show
        // them.
        fields = PlainFields(StartingTexts(separator()));
    }
    void TearDown() override {
        fs::current_path(previousDir_);  // the commands follow the chosen folder
    }

    // TEST_F tests of CommandTestPoint have no parameter, so that subclass overrides this rather
    // than reaching GetParam.
    virtual char separator() const { return GetParam(); }
    std::string data(const std::string& name) const { return (root_ / "data" / name).string(); }
    // File where the commands store the last chosen folder: its path followed by CRLF.
    fs::path dirinf() const { return root_ / "start" / "dirinf"; }
    // Names of everything in the data folder, used to show that a failed save left no extra file
    // behind; the order is that of directory_iterator, so callers compare against at most one
    // name.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_ / "data"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Queues the path as the dialog's answer before running the import; any Error from the import
    // reaches the test.
    void importTable(const std::string& path) {
        prompter.answers.push_back(path);
        OpenWavelengthTable(session, host);
    }

    // Declared before host, which is built from fields and prompter, because members are
    // initialized in declaration order.
    PlainFields fields;
    PlainPrompter prompter;
    Session session;
    Host host{fields, prompter, nullptr, nullptr};

  private:
    test::TempFolder root_;
    fs::path previousDir_;
};

// For the tests that need one locale only; the others run under both separators.
class CommandTestPoint : public CommandTest {
  protected:
    char separator() const override { return '.'; }
};

// Every TEST_P of CommandTest runs twice, once with a decimal point and once with a decimal comma.
INSTANTIATE_TEST_SUITE_P(BothSeparators, CommandTest, ::testing::Values('.', ','));

TEST_P(CommandTest, ImportListsDrawsAndRemembersTheFolder) {
    session.Esi.MatchesTable = true;  // as after a log load
    session.EsiGridVisible = true;
    fields.setText(Field::NmLimit, "999");
    importTable(kTables + "/two_states.txt");

    // Three rows: a header plus one row per state. Values follow from the wavelength: 1e7 / 354.24
    // nm gives 28229.448961 cm-1 and about 3.500009 eV, and 250 nm gives exactly 40000 cm-1. Only
    // the non-integer values carry the separator.
    ASSERT_EQ(session.StateListing.size(), 3u);
    const char s = separator();
    EXPECT_EQ(session.StateListing[1],
              (TextRow{"S0 --> S1", WithSeparator("354.24", s), WithSeparator("28229.448961", s),
                       WithSeparator("0.05", s), WithSeparator("3.500009", s)}));
    EXPECT_EQ(session.StateListing[2],
              (TextRow{"S0 --> S2", "250", "40000", WithSeparator("0.1", s),
                       WithSeparator("4.959373", s)}));
    EXPECT_EQ(session.Table.StateCount, 2);
    EXPECT_EQ(session.Table.DataFileName, kTables + "/two_states.txt");
    EXPECT_EQ(session.Plot.SpectrumEv.size(), 300u);  // Draw ran on the new table
    EXPECT_EQ(fields.text(Field::NmLimit), fields.text(Field::LeftNm));
    EXPECT_FALSE(session.EsiGridVisible);
    EXPECT_FALSE(session.Esi.MatchesTable);
    // No dirinf exists yet, so the first dialog opens with an empty initial folder.
    EXPECT_EQ(prompter.asked.at(0).initialDir, "");
    EXPECT_EQ(ReadBytes(dirinf()), kTables + "\r\n");
}

TEST_P(CommandTest, FailedImportKeepsTheLoadedTableButTakesTheNewChoice) {
    importTable(kTables + "/two_states.txt");
    const ExcitationTable table = session.Table;
    const TextTable listing = session.StateListing;
    const std::vector<double> spectrum = session.Plot.SpectrumEv;
    session.Esi.MatchesTable = true;
    session.EsiGridVisible = true;
    fields.setText(Field::NmLimit, "999");

    // A decimal comma is refused whatever the user's separator.
    std::ofstream(data("comma.txt"), std::ios::binary) << "250 0.1\n300,5 0.1\n";
    try {
        importTable(data("comma.txt"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(data("comma.txt") + " cannot be read at line 2"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("'300,5'"), std::string::npos) << e.what();
    }
    // The loaded table, listing, spectrum, flags and NmLimit all keep their old values. The file
    // name and dirinf, however, already point at the refused file, so the choice is recorded even
    // though reading it failed.
    EXPECT_EQ(session.Table.StateCount, 2);
    EXPECT_EQ(session.Table.WavelengthNm, table.WavelengthNm);
    EXPECT_EQ(session.Table.EnergyEv, table.EnergyEv);
    EXPECT_EQ(session.StateListing, listing);
    EXPECT_EQ(session.Plot.SpectrumEv, spectrum);
    EXPECT_TRUE(session.Esi.MatchesTable);
    EXPECT_TRUE(session.EsiGridVisible);
    EXPECT_EQ(fields.text(Field::NmLimit), "999");
    EXPECT_EQ(session.Table.DataFileName, data("comma.txt"));
    // data("") ends in a separator, so parent_path drops the empty last part and leaves the data
    // folder itself.
    EXPECT_EQ(ReadBytes(dirinf()), fs::path(data("")).parent_path().string() + "\r\n");
}

TEST_P(CommandTest, CancelledImportRedrawsButKeepsTableAndFolderMemory) {
    importTable(kTables + "/two_states.txt");
    const std::vector<double> wavelengths = session.Table.WavelengthNm;
    session.Esi.MatchesTable = true;
    session.EsiGridVisible = true;
    fields.setText(Field::NmLimit, "999");
    fields.setText(Field::PointCount, "50");

    OpenWavelengthTable(session, host);  // no answer: cancelled

    // A cancelled import still redraws from the current fields (50 points here) and applies the
    // same NmLimit and grid resets, but keeps the table, MatchesTable and the remembered folder.
    EXPECT_EQ(session.Plot.SpectrumEv.size(), 50u);
    EXPECT_EQ(fields.text(Field::NmLimit), fields.text(Field::LeftNm));
    EXPECT_FALSE(session.EsiGridVisible);
    EXPECT_EQ(session.Table.WavelengthNm, wavelengths);
    EXPECT_EQ(session.Table.DataFileName, kTables + "/two_states.txt");
    EXPECT_TRUE(session.Esi.MatchesTable);
    EXPECT_EQ(ReadBytes(dirinf()), kTables + "\r\n");
}

TEST_P(CommandTest, EnergyExportWritesTheLastDrawnSamplesWithPeriods) {
    importTable(kTables + "/two_states.txt");
    prompter.answers.push_back(data("energy"));
    SaveEnergySpectrum(session, host);

    // The dialog opens in the folder that dirinf holds from the import, with no name proposed.
    EXPECT_EQ(prompter.asked.back().initialDir, kTables);
    EXPECT_EQ(prompter.asked.back().proposedName, "");
    EXPECT_EQ(ReadBytes(dirinf()), fs::path(data("energy")).parent_path().string() + "\r\n");
    const auto lines = CrLfLines(ReadBytes(data("energy")));
    ASSERT_EQ(lines.size(), 300u);
    // Each line is the energy in a ten-character field with six decimals, then a tab and the
    // sample in ScientificField form. The energy runs upward from 1.239843 to 12.398433 over the
    // 300 samples, and substr(10) starts at the tab.
    EXPECT_EQ(lines.front().substr(0, 11), "  1.239843\t");
    EXPECT_EQ(lines.back().substr(0, 11), " 12.398433\t");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(10), "\t" + ScientificField(session.Plot.SpectrumEv[i])) << i;
        // Samples are written with a period whatever the session's separator.
        EXPECT_EQ(lines[i].find(','), std::string::npos) << lines[i];
    }
    // Compared exactly, so the drawn range ends must match these doubles bit for bit.
    EXPECT_EQ(session.Plot.EnergyLow, 1.23984328882287);
    EXPECT_EQ(session.Plot.EnergyHigh, 12.3984328882287);
}

TEST_P(CommandTest, WavelengthExportWritesItsOwnGridAfterTheEnergyExport) {
    session.Plot.SpectrumEv.assign(50, 0.5);
    prompter.answers.push_back(data("energy.txt"));
    SaveEnergySpectrum(session, host);  // fields of a fresh window, never drawn
    // The wavelength grid lives in session.Nm, apart from SpectrumEv, so the energy export above
    // still wrote its 50 samples.
    session.Nm.NmLow = 100;
    session.Nm.NmHigh = 1000;
    session.Nm.NmPointCount = 300;
    session.Nm.SpectrumNm.assign(300, 1.5);
    prompter.answers.push_back(data("nm"));
    SaveWavelengthSpectrum(session, host);

    EXPECT_EQ(CrLfLines(ReadBytes(data("energy.txt"))).size(), 50u);
    const auto lines = CrLfLines(ReadBytes(data("nm")));
    ASSERT_EQ(lines.size(), 300u);
    // Wavelengths take four decimals in a ten-character field. Values take three mantissa decimals
    // and a signed four-digit exponent.
    EXPECT_EQ(lines.front(), "  100.0000\t 1.500E+0000");
    EXPECT_EQ(lines.back(), " 1000.0000\t 1.500E+0000");
}

TEST_P(CommandTest, EsiExportAfterAnImportWritesTheTableStatesWithoutTheLogsContributions) {
    // Records of a log loaded before: two states with one strong contribution each.
    session.Esi = test::EsiRecordsOf({{"Excited"},
                                      {"77", "->", "78", "0.7", "", "H->L"},
                                      {},
                                      {"Excited"},
                                      {"76", "->", "78", "0.6", "", "H-1->L"},
                                      {}},
                                     2);
    // The import comes after the log records were set, and the rows below show it drops their
    // contributions.
    importTable(kTables + "/two_states.txt");
    fields.setText(Field::FLimit, WithSeparator("0.010", separator()));

    prompter.answers.push_back(data("mol_ESI.txt"));
    SaveEsiTable(session, host);

    // The proposed name is built from the imported table's path by ProposedEsiName.
    EXPECT_EQ(prompter.asked.back().proposedName, kTables + "/two_states_ESI.txt");
    const char s = separator();
    // Each row gives the state number, the wavenumber rounded to a whole cm-1, the wavelength and
    // f, then an empty contributions column. Both threshold captions use the session's separator,
    // while 28229 and 250 carry none.
    EXPECT_EQ(ReadBytes(data("mol_ESI.txt")),
              "Table S**. Oscilator Strengths Calculated by TD-DFT Calculations.\r\n\r\n"
              "Excited State\tE (cm-1)\tl (nm)\tfa ( > " +
                  WithSeparator("0.010", s) + ")\tMajor contributions\t|CI coef| ( > " +
                  WithSeparator("0.2", s) + ")\r\n" + "1\t28229\t" +
                  WithSeparator("354.24\t0.05", s) + "\t\r\n2\t40000\t250\t" +
                  WithSeparator("0.1", s) +
                  "\t\r\n"
                  "\r\naOscilator strength.\r\n");
}

TEST_F(CommandTestPoint, EsiTableOfARealLogLosesItsContributionsWithAnImport) {
    const std::string log =
        std::string(QUELVANT_TEST_DATA) + "/logs/cclib/cclib__basicGaussian09__dvb_td.out";
    LoadProgramOutput(session, host, log);
    WriteEsiTableTo(session, fields, data("log_ESI.txt"));
    const auto fromLog = CrLfLines(ReadBytes(data("log_ESI.txt")));
    // State 1 (f 0.0018) is below f_limit; state 2 passes with its major contribution.
    ASSERT_GT(fromLog.size(), 3u);
    // fromLog[3] is the first data row, after the title, a blank line and the header.
    const std::string state2 = "2\t48895\t204.52\t0.588\t";
    EXPECT_EQ(fromLog[3].substr(0, state2.size()), state2);
    EXPECT_GT(fromLog[3].size(), state2.size()) << "no contribution: " << fromLog[3];

    importTable(kTables + "/two_states.txt");
    WriteEsiTableTo(session, fields, data("table_ESI.txt"));
    const auto lines = CrLfLines(ReadBytes(data("table_ESI.txt")));
    // The title, a blank line, the header, two rows, a blank line and the footnote make seven
    // lines. With the table imported, both rows end at the empty contributions column.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "1\t28229\t354.24\t0.05\t");
    EXPECT_EQ(lines[4], "2\t40000\t250\t0.1\t");
}

TEST(ProposedEsiName, ReplacesTheLastFourCharacters) {
    // The last four characters go whatever they are, then _ESI.txt is added. Inputs of four
    // characters or fewer, such as a.lo or the empty string, leave only _ESI.txt.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/data/mol.log", "/data/mol_ESI.txt"},
        {"mol.log", "mol_ESI.txt"},
        {"/data/run.out", "/data/run_ESI.txt"},
        {"abcde", "a_ESI.txt"},
        {"a.lo", "_ESI.txt"},
        {"", "_ESI.txt"}};
    for (const auto& [data, proposed] : cases) EXPECT_EQ(ProposedEsiName(data), proposed) << data;
}

// Name and entry point of one save command, so loops can run each one and SCOPED_TRACE reports
// which one failed.
struct SaveCommand {
    const char* name;
    std::function<void(Session&, Host&)> run;
};

const std::vector<SaveCommand> kSaveCommands{
    {"energy", SaveEnergySpectrum}, {"wavelength", SaveWavelengthSpectrum}, {"ESI", SaveEsiTable}};

TEST_F(CommandTestPoint, CancelledSavesWriteNothingAndLeaveDirinf) {
    session.Plot.SpectrumEv.assign(10, 1.0);
    for (const auto& command : kSaveCommands) {
        SCOPED_TRACE(command.name);
        // No answer is queued, so each dialog is cancelled and no dirinf is created.
        command.run(session, host);
        EXPECT_FALSE(fs::exists(dirinf()));
    }
    // With dirinf present, each dialog opens in the folder it names, and a cancel leaves its bytes
    // unchanged.
    std::ofstream(dirinf(), std::ios::binary) << "/some/folder\r\n";
    for (const auto& command : kSaveCommands) {
        SCOPED_TRACE(command.name);
        command.run(session, host);
        EXPECT_EQ(prompter.asked.back().initialDir, "/some/folder");
        EXPECT_EQ(ReadBytes(dirinf()), "/some/folder\r\n");
    }
    EXPECT_TRUE(dataFiles().empty());
}

TEST_F(CommandTestPoint, ABadThresholdWritesNoTableButTheFolderIsRemembered) {
    std::ofstream(data("table.txt"), std::ios::binary) << "old";
    const std::pair<Field, const char*> thresholds[] = {
        {Field::FLimit, "threshold of f"},
        {Field::NmLimit, "lower limit for wavelength (nm)"},
        {Field::CiLimit, "threshold for abs(CI coefficient)"}};
    for (const auto& [field, caption] : thresholds) {
        SCOPED_TRACE(caption);
        // Fields are rebuilt on each pass so that only one threshold is bad at a time; 0,2 is
        // invalid under the period separator.
        fields = PlainFields(StartingTexts('.'));
        fields.setText(field, "0,2");
        prompter.answers.push_back(data("table.txt"));
        try {
            SaveEsiTable(session, host);
            ADD_FAILURE() << "wrote the table";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("The field ") + caption + " holds"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(ReadBytes(data("table.txt")), "old");
        EXPECT_EQ(dataFiles(), std::vector<std::string>{"table.txt"});
        // dirinf is written even though the save threw on the threshold.
        EXPECT_TRUE(fs::exists(dirinf()));
    }
}

// Reached through a link to its folder, the table read last is still the same file.
TEST_F(CommandTestPoint, ASaveNeverOverwritesTheDataFileReadLast) {
    // The self link points back at the data folder, so data/self/table.txt is the imported file
    // under another path. The refusal must therefore hold for the same file reached by a different
    // name.
    fs::copy_file(kTables + "/two_states.txt", data("table.txt"));
    fs::create_directory_symlink(".", data("self"));
    importTable(data("table.txt"));
    const std::string table = ReadBytes(data("table.txt"));
    for (const auto& command : kSaveCommands) {
        SCOPED_TRACE(command.name);
        prompter.answers.push_back(data("self/table.txt"));
        try {
            command.run(session, host);
            ADD_FAILURE() << "saved over the table";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("which a save never overwrites"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(ReadBytes(data("table.txt")), table);
    }
}

TEST_F(CommandTestPoint, AFullDiskIsReported) {
    // Writes to /dev/full fail with no space left, so each writer must report an Error instead of
    // returning normally.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    session.Plot.SpectrumEv.assign(10, 1.0);
    session.Nm = {std::vector<double>(10, 1.0), 10, 100, 1000};
    EXPECT_THROW(WriteEnergySpectrumTo(session, "/dev/full"), Error);
    EXPECT_THROW(WriteWavelengthSpectrumTo(session, "/dev/full"), Error);
    EXPECT_THROW(WriteEsiTableTo(session, fields, "/dev/full"), Error);
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk would, also for root, for whom
// permission bits do not stop a write.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ is ignored first, so crossing the limit makes the write fail with EFBIG instead
        // of ending the process. The old handler is kept for the destructor.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the
        // soft limit back.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is restored before the handler, so no SIGXFSZ can arrive under the default handler
    // while the limit is still low.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, so the old limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(CommandTestPoint, AFailedWriteLeavesTheOldFileInPlace) {
    importTable(kTables + "/two_states.txt");
    session.Nm = {std::vector<double>(300, 1.0), 300, 100, 1000};
    for (const auto& command : kSaveCommands) {
        SCOPED_TRACE(command.name);
        std::ofstream(data("out.txt"), std::ios::binary) << "old";
        // dirinf is removed so that each pass shows it being rewritten while the limit is in
        // force.
        fs::remove(dirinf());
        prompter.answers.push_back(data("out.txt"));
        {
            FileSizeLimit limit(160);  // room for dirinf, not for the table or a spectrum
            EXPECT_THROW(command.run(session, host), Error);
        }
        // Neither lost old bytes nor any partial or extra file remain, while dirinf records the
        // data folder.
        EXPECT_EQ(ReadBytes(data("out.txt")), "old");
        EXPECT_EQ(dataFiles(), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(ReadBytes(dirinf()), fs::path(data("")).parent_path().string() + "\r\n");
    }
}

// Everything is formatted before the file is touched.
TEST_F(CommandTestPoint, AValueNoFileCanHoldLeavesTheOldFileAsItWas) {
    std::ofstream(data("out.txt"), std::ios::binary) << "old";
    // The second sample is infinite and cannot be written as a number, so the writer throws and
    // out.txt keeps its three bytes.
    session.Plot.SpectrumEv = {0.5, std::numeric_limits<double>::infinity()};
    EXPECT_THROW(WriteEnergySpectrumTo(session, data("out.txt")), Error);
    EXPECT_EQ(ReadBytes(data("out.txt")), "old");
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"out.txt"});
}

TEST_F(CommandTestPoint, AReadOnlyFolderIsReportedAndKeepsItsFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    std::ofstream(data("out.txt"), std::ios::binary) << "old";
    session.Plot.SpectrumEv.assign(10, 1.0);
    // Only the folder loses its write bit; out.txt itself stays writable, yet the save still
    // throws.
    fs::permissions(fs::path(data("")).parent_path(),
                    fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteEnergySpectrumTo(session, data("out.txt")), Error);
    // Permissions are restored before the checks so the temporary folder can still be cleaned up.
    fs::permissions(fs::path(data("")).parent_path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(data("out.txt")), "old");
}

}  // namespace
}  // namespace quelvant
