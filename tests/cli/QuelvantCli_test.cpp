// End-to-end: the built quelvant-cli on small fixtures, whole output files compared. The expected
// spectra come from tests/data/cli/make_expected.py, a second computation independent of the
// program; the ESI tables and listings were written by hand from the fixture log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/CliProcess.h"
#include "common/NumberText.h"

namespace quelvant::testing {
namespace {

const std::string kCli = QUELVANT_CLI;
const fs::path kData = fs::path(QUELVANT_TEST_DATA) / "cli";
// The BSD-licensed cclib logs, copied into the project.
const fs::path kCclibLogs = fs::path(QUELVANT_TEST_DATA) / "logs" / "cclib";

// Turns a fixture name into the full path under kData as a string. This lets a run whose working
// folder is a temporary folder still find the fixture.
std::string Data(const std::string& name) {
    return (kData / name).string();
}

using test::WriteBytes;

// Counts '\n' bytes, so a CRLF line counts once and a last line with no newline is not counted.
// The tests use it for the number of data rows in a spectrum file and for the number of message
// lines on stderr.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// ---------------------------------------------------------------------------------------------
// The four outputs of one call, each compared with its expected file.

struct OutputsCase {
    // Printed by PrintTo and returned by the name generator, so it must be a valid gtest test
    // name.
    const char* name;
    std::vector<std::string> args;              // besides the outputs
    // Each key is an output option with its two dashes. The test writes that option to a file
    // named after the key, so "--esi" goes to esi.txt, which is then compared with the mapped file
    // from tests/data/cli.
    std::map<std::string, std::string> expect;  // output option -> expected file in tests/data/cli
};

// Makes gtest show a failing case by its name instead of dumping the argument vectors.
void PrintTo(const OutputsCase& c, std::ostream* os) {
    *os << c.name;
}

class CliOutputs : public ::testing::TestWithParam<OutputsCase> {};

// Adds each output option and its target to the case's arguments. It runs once in a fresh folder,
// then checks stdout, each file's bytes, and that the folder holds nothing else.
TEST_P(CliOutputs, AreTheExpectedFilesAndNothingElse) {
    const OutputsCase& c = GetParam();
    TempFolder work;
    std::vector<std::string> args = c.args;
    std::vector<std::string> written;
    for (const auto& [option, expected] : c.expect) {
        // Strips the leading "--" from the option: "--wavelength" becomes "wavelength.txt". The
        // same expression is used again below to find the file to read.
        const std::string target = option.substr(2) + ".txt";
        args.insert(args.end(), {option, target});
        written.push_back(target);
    }
    // The third argument is the working folder of the child process. The relative targets
    // therefore land in work, while the inputs are absolute paths from Data.
    const CliRun run = RunCli(kCli, args, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Every output goes to a file here, so anything on stdout would be stray text.
    EXPECT_EQ(run.out, "");
    for (const auto& [option, expected] : c.expect)
        EXPECT_EQ(FirstDifference(ReadBytes(work / (option.substr(2) + ".txt")),
                                  ReadBytes(kData / expected)),
                  "")
            << option << " against " << expected;
    // No folder memory, no staging file: only what was asked for.
    std::sort(written.begin(), written.end());
    // FilesUnder lists the whole work folder, so a leftover temporary file or settings file would
    // fail this check. written is sorted first so the comparison does not depend on the order in
    // which the options were added.
    EXPECT_EQ(FilesUnder(work.path()), written);
}

// The Fixtures cases share expected files where the results must agree. DecimalComma reuses
// options_energy.txt and options_wavelength.txt, so a comma separator must change only the tables,
// not the spectra.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CliOutputs,
    ::testing::Values(
        OutputsCase{"StartingFields",
                    {"-q", Data("three_states.log")},
                    {{"--listing", "three_states_listing.txt"},
                     {"--energy", "three_states_energy.txt"},
                     {"--wavelength", "three_states_wavelength.txt"},
                     {"--esi", "three_states_ESI.txt"}}},
        // The nm edges are typed and left before the load; the style is there when the labels
        // are made; the wavelength limit given replaces the one the load writes.
        OutputsCase{
            "TypedFieldsAndConditions",
            {"-q", "--left-nm", "200", "--right-nm", "600", "--sigma", "0.1", "--points", "50",
             "--style", "4", "--nm-limit", "300", "--ci-limit", "0.6", Data("three_states.log")},
            {{"--energy", "options_energy.txt"},
             {"--wavelength", "options_wavelength.txt"},
             {"--esi", "options_ESI.txt"}}},
        // Texts typed with a decimal comma: the same spectra, the tables in the user's locale.
        OutputsCase{"DecimalComma",
                    {"-q", "--decimal-separator", ",", "--left-nm", "200", "--right-nm", "600",
                     "--sigma", "0,1", "--points", "50", "--style", "4", "--nm-limit", "300",
                     "--ci-limit", "0,6", Data("three_states.log")},
                    {{"--listing", "comma_listing.txt"},
                     {"--energy", "options_energy.txt"},
                     {"--wavelength", "options_wavelength.txt"},
                     {"--esi", "comma_ESI.txt"}}},
        // A table has no eV column: the energies are those of the listing's 6-decimal rounding.
        OutputsCase{"WavelengthTable",
                    {"-q", "--table", Data("three_states.tab")},
                    {{"--listing", "three_states_listing.txt"},
                     {"--energy", "table_energy.txt"},
                     {"--wavelength", "table_wavelength.txt"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A "-" in place of a path sends the listing to stdout.
TEST(CliListing, GoesToStandardOutputForADash) {
    TempFolder work;
    const CliRun run =
        RunCli(kCli, {"-q", "--listing", "-", Data("three_states.log")}, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // stdout must match the listing fixture byte for byte, the same bytes a file target gets in
    // the StartingFields case.
    EXPECT_EQ(run.out, ReadBytes(kData / "three_states_listing.txt"));
    // Writing to stdout must not also create a file named "-" or any other file.
    EXPECT_TRUE(FilesUnder(work.path()).empty());
}

// The load's messages are the windows' message boxes; -q silences them and changes no output.
TEST(CliMessages, ReachStderrUnlessQuiet) {
    TempFolder work;
    // Asks for 20000 points, more than the limit reported on stderr below. The spectrum is clipped
    // to that limit rather than refused.
    const std::vector<std::string> args{"--points", "20000", "--energy", "e.txt",
                                        Data("three_states.log")};
    const CliRun loud = RunCli(kCli, args, work.path());
    ASSERT_EQ(loud.exitCode, 0) << loud.err;
    const std::string energy = ReadBytes(work / "e.txt");
    // One line per grid point, so the 20000 requested points become 10000 lines.
    EXPECT_EQ(LineCount(energy), 10000u);
    // Without -q, stderr holds four lines in a fixed order: the point limit, the start and end
    // lines of the excitation block in the fixture, and the conditions the load settled on. The
    // comparison is exact, so any change in wording or order fails.
    EXPECT_EQ(loud.err,
              "The number of maximum allowed datapoints is 10000!\n"
              "The starting line of excitations detected! Starting from Line #8\n"
              "The ending line of excitations detected! Ending at Line #23\n"
              "The lower wavelength limit is 100 nm. Threshold of f is 0.01. Threshold of CI "
              "coefficients is 0.2. The HOMO has an orbital number of 77. You should change "
              "these conditions, if necessary!\n");

    std::vector<std::string> quietArgs = args;
    quietArgs.insert(quietArgs.begin(), "-q");
    // Writes e.txt again in the same folder, replacing the file from the loud run.
    const CliRun quiet = RunCli(kCli, quietArgs, work.path());
    ASSERT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    // The quiet run must reproduce the loud run's spectrum exactly, so -q affects only stderr.
    EXPECT_EQ(ReadBytes(work / "e.txt"), energy);
}

// ---------------------------------------------------------------------------------------------
// Several inputs: one set of outputs each, named after the input, in the folders given.

TEST(CliSeveralInputs, WriteOneSetEachIntoTheFolders) {
    TempFolder work;
    fs::create_directories(work / "in");
    fs::create_directories(work / "spectra");
    fs::copy_file(kData / "three_states.log", work / "in/a.log");
    fs::copy_file(kData / "three_states.log", work / "in/b.out");
    // "spectra" exists, so it is a folder without the trailing slash; "tables/" must exist too.
    fs::create_directories(work / "tables");
    // Mixes "spectra", "spectra/", "tables/" and "tables" for the output folders. Each form must
    // resolve to the same folder, and output names come from the input stem: "b.out" gives
    // b_energy.txt.
    const CliRun run = RunCli(kCli,
                              {"-q", "--energy", "spectra", "--wavelength", "spectra/", "--esi",
                               "tables/", "--listing", "tables", "in/a.log", "in/b.out"},
                              work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The inputs are listed too because FilesUnder walks the whole work folder. Eight outputs (two
    // inputs times four options) plus the two copied logs make ten entries.
    const std::vector<std::string> expected{"in/a.log",
                                            "in/b.out",
                                            "spectra/a_energy.txt",
                                            "spectra/a_wavelength.txt",
                                            "spectra/b_energy.txt",
                                            "spectra/b_wavelength.txt",
                                            "tables/a_ESI.txt",
                                            "tables/a_listing.txt",
                                            "tables/b_ESI.txt",
                                            "tables/b_listing.txt"};
    EXPECT_EQ(FilesUnder(work.path()), expected);
    for (const char* stem : {"a", "b"}) {
        const std::string s = stem;
        // Both inputs are copies of three_states.log, so every output of either one must match the
        // single-input fixtures.
        for (const auto& [output, expected] :
             {std::pair{"spectra/" + s + "_energy.txt", "three_states_energy.txt"},
              std::pair{"spectra/" + s + "_wavelength.txt", "three_states_wavelength.txt"},
              std::pair{"tables/" + s + "_ESI.txt", "three_states_ESI.txt"},
              std::pair{"tables/" + s + "_listing.txt", "three_states_listing.txt"}})
            EXPECT_EQ(FirstDifference(ReadBytes(work / output), ReadBytes(kData / expected)), "")
                << output;
    }
}

// One bad log among several: it is reported by name and leaves nothing; the others are written.
TEST(CliSeveralInputs, AFailedInputLeavesNoOutputsAndTheOthersRun) {
    TempFolder work;
    fs::create_directories(work / "out");
    fs::copy_file(kData / "three_states.log", work / "a.log");
    fs::copy_file(kData / "bad_number.log", work / "bad.log");
    fs::copy_file(kData / "three_states.log", work / "c.log");
    const CliRun run =
        RunCli(kCli, {"-q", "--esi", "out/", "--energy", "out/", "a.log", "bad.log", "c.log"},
               work.path());
    // One failed input makes the exit code 1 even though a.log and c.log were written.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("quelvant-cli: ", 0), 0u) << run.err;
    // named as given on the command line, not by the absolute path the run opened
    EXPECT_EQ(run.err.rfind("quelvant-cli: bad.log, line 8 (", 0), 0u) << run.err;
    // The absolute working folder must not appear anywhere in the message, not just at its start.
    EXPECT_EQ(run.err.find(work.path().string()), std::string::npos) << run.err;
    // Exactly one line on stderr: the other two inputs, under -q, add nothing.
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    // No bad_ files appear, so the failed input leaves no partial outputs in the folder.
    const std::vector<std::string> expected{"a_ESI.txt", "a_energy.txt", "c_ESI.txt",
                                            "c_energy.txt"};
    EXPECT_EQ(FilesUnder(work / "out"), expected);
}

// ---------------------------------------------------------------------------------------------
// Bad usage and failed runs: the documented exit code, a message naming the problem, and the
// user's files as they were (out/energy.txt holds an earlier result, out/esi.txt does not exist).

struct FailureCase {
    const char* name;
    // Every case runs with these two outputs added first, so the checks below always look at
    // out/energy.txt and out/esi.txt.
    std::vector<std::string> args;  // besides --energy out/energy.txt --esi out/esi.txt
    int exitCode;
    // Searched for anywhere in stderr; the line as a whole must still start with "quelvant-cli: ".
    const char* message;  // part of the one line on stderr after "quelvant-cli: "
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailures, ReportAndLeaveTheFilesAsTheyWere) {
    const FailureCase& c = GetParam();
    TempFolder work;
    fs::create_directories(work / "out");
    fs::copy_file(kData / "three_states.log", work / "mol.log");
    // The CRLF content differs from anything the program writes. Any overwrite, even a partial
    // one, shows up in the byte comparison.
    const std::string earlier = "an earlier result\r\n";
    WriteBytes(work / "out/energy.txt", earlier);

    std::vector<std::string> args{"-q", "--energy", "out/energy.txt", "--esi", "out/esi.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(kCli, args, work.path());

    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.err.rfind("quelvant-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // out/esi.txt must never be created and out/energy.txt must stay, whatever stage the run
    // failed at.
    EXPECT_EQ(FilesUnder(work / "out"), std::vector<std::string>{"energy.txt"});
    EXPECT_EQ(ReadBytes(work / "out/energy.txt"), earlier);
}

// Usage cases, refused before any input is read, all exit with 2.
INSTANTIATE_TEST_SUITE_P(
    Usage, CliFailures,
    ::testing::Values(
        FailureCase{"NoInputFile", {}, 2, "FILE is required"},
        FailureCase{"UnknownOption", {"--colour", "red", "mol.log"}, 2, "--colour"},
        FailureCase{"TwoUnitsForTheLeftEdge",
                    {"--left-cm", "90000", "--left-nm", "120", "mol.log"},
                    2,
                    "--left-cm and --left-nm both set the left edge of the range"},
        FailureCase{"TwoUnitsForTheRightEdge",
                    {"--right-ev", "1.5", "--right-nm", "900", "mol.log"},
                    2,
                    "--right-nm and --right-ev both set the right edge of the range"},
        FailureCase{"StyleOutsideOneToSeven", {"--style", "8", "mol.log"}, 2, "--style"},
        FailureCase{"UnknownDecimalSeparator",
                    {"--decimal-separator", ";", "mol.log"},
                    2,
                    "the decimal separator must be"},
        FailureCase{"OneFileForSeveralInputs",
                    {"mol.log", "mol.log"},
                    2,
                    "--energy out/energy.txt names one file, but 2 input files were given"},
        FailureCase{"OneFileForTwoOutputs",
                    {"--wavelength", "out/esi.txt", "mol.log"},
                    2,
                    "would be written twice"},
        FailureCase{"OutputOverAnInput",
                    {"--listing", "mol.log", "mol.log"},
                    2,
                    "--listing would overwrite the input file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cases that fail while reading or computing exit with 1. They include UnreadableFLimit, found
// only after the energy file was ready, which still must leave the earlier energy.txt in place.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliFailures,
    ::testing::Values(
        FailureCase{"MissingInputFile", {"missing.log"}, 1, "missing.log"},
        FailureCase{"UnreadableSigma",
                    {"--sigma", "abc", "mol.log"},
                    1,
                    "The field Sigma for Gaussian (eV) holds"},
        // The field texts follow the run's separator, as in a window under that locale.
        FailureCase{"CommaUnderThePeriod",
                    {"--sigma", "0,2", "mol.log"},
                    1,
                    "The field Sigma for Gaussian (eV) holds"},
        FailureCase{"FractionalPointCount",
                    {"--points", "300.5", "mol.log"},
                    1,
                    "The field npoints in spectral description holds"},
        FailureCase{"ZeroWavelengthEdge", {"--left-nm", "0", "mol.log"}, 1, "division by zero"},
        // Refused with the message the window gives for the same typed text.
        FailureCase{"ZeroSigma", {"--sigma", "0", "mol.log"}, 1, "Sigma must be positive!!"},
        FailureCase{"NegativeSigma", {"--sigma", "-0.1", "mol.log"}, 1, "Sigma must be positive!!"},
        FailureCase{
            "TinyNegativeSigma", {"--sigma", "-1e-300", "mol.log"}, 1, "Sigma must be positive!!"},
        FailureCase{"TinyWavelengthEdge",
                    {"--left-nm", "1e-320", "mol.log"},
                    1,
                    "left range edge (nm) holds 1e-320, which is too small"},
        FailureCase{"HugeEnergyEdge",
                    {"--left-ev", "1e308", "mol.log"},
                    1,
                    "left range edge (eV) holds 1e308, which is too large"},
        // Found only while the ESI table is written, after the energy file was ready.
        FailureCase{"UnreadableFLimit",
                    {"--f-limit", "abc", "mol.log"},
                    1,
                    "The field threshold of f holds"},
        FailureCase{"BadNumberInTheLog", {Data("bad_number.log")}, 1, "line 8"},
        FailureCase{"TableWithoutStates", {"--table", "/dev/null"}, 1, "holds no states"}),
    [](const auto& info) { return std::string(info.param.name); });

// The help text goes to stdout with exit code 0. Each option appears with its default value after
// "T=" or "N=", or "C=" for the separator.
TEST(CliHelp, ListsEveryOptionWithItsStartingText) {
    TempFolder work;
    const CliRun run = RunCli(kCli, {"--help"}, work.path());
    ASSERT_EQ(run.exitCode, 0);
    // The three left-edge defaults name one point in three units: 1e7 / 100000 cm gives 100 nm,
    // and 1239.84 / 100 nm gives about 12.398 eV. The right edge follows the same pattern with
    // 10000 cm, 1000 nm and 1.2398 eV.
    for (const char* shown : {"--listing PATH|-",
                              "--energy PATH",
                              "--wavelength PATH",
                              "--esi PATH",
                              "--table",
                              "--left-cm T=100000",
                              "--right-cm T=10000",
                              "--left-nm T=100",
                              "--right-nm T=1000",
                              "--left-ev T=12.3984328882287",
                              "--right-ev T=1.23984328882287",
                              "--sigma T=0.2",
                              "--points T=300",
                              "--bar-scale T=1",
                              "--f-limit T=0.01",
                              "--ci-limit T=0.2",
                              "--nm-limit T=",
                              "--style N=1",
                              "--decimal-separator C=.",
                              "-q",
                              "Example:"})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown;
    // Fields are named as the windows caption them, never by widget.
    EXPECT_NE(run.out.find("Sigma for Gaussian (eV)"), std::string::npos);
    // No widget name such as "Edit" may appear anywhere in the help text.
    EXPECT_EQ(run.out.find("Edit"), std::string::npos) << run.out;
}

// The worked example of the README, run again: its files in examples/out must stay true.
TEST(CliExample, ReproducesTheFilesTheReadmeShows) {
    // The examples folder is reached from the test data folder by going two levels up.
    const fs::path examples = fs::path(QUELVANT_TEST_DATA) / "../../examples";
    TempFolder work;
    fs::create_directories(work / "examples/out");
    fs::copy_file(examples / "dvb_td.out", work / "examples/dvb_td.out");
    // Runs without -q, so stderr is not checked, and writes all four outputs into one folder with
    // its trailing slash.
    const CliRun run = RunCli(kCli,
                              {"--left-nm",
                               "150",
                               "--right-nm",
                               "300",
                               "--sigma",
                               "0.25",
                               "--points",
                               "151",
                               "--style",
                               "4",
                               "--ci-limit",
                               "0.3",
                               "--listing",
                               "examples/out/",
                               "--energy",
                               "examples/out/",
                               "--wavelength",
                               "examples/out/",
                               "--esi",
                               "examples/out/",
                               "examples/dvb_td.out"},
                              work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> files = FilesUnder(work / "examples/out");
    // The new run must write exactly the set of files kept in examples/out, no more and no fewer,
    // before each one is compared byte for byte.
    EXPECT_EQ(files, FilesUnder(examples / "out"));
    for (const std::string& name : files)
        EXPECT_EQ(FirstDifference(ReadBytes(work / "examples/out" / name),
                                  ReadBytes(examples / "out" / name)),
                  "")
            << name;
}

// ---------------------------------------------------------------------------------------------
// Real logs: one call over the BSD-licensed cclib logs, as a chemist would run a folder.

TEST(CliCorpus, RunsAFolderOfRealLogs) {
    TempFolder work;
    fs::create_directories(work / "out");
    // Three versions of the same divinylbenzene job (Gaussian 03, 09 and 16) plus two other logs,
    // all passed to one call.
    const std::vector<std::string> logs{
        "cclib__basicGaussian09__dvb_td.out", "cclib__basicGaussian16__dvb_td.out",
        "cclib__basicGaussian03__dvb_td.out", "cclib__basicGaussian09__CO_TD_delta.log",
        "cclib__basicGaussian16__water_cis.log"};
    std::vector<std::string> args{"-q", "--esi", "out/", "--energy", "out/"};
    for (const std::string& log : logs) args.push_back((kCclibLogs / log).string());
    const CliRun run = RunCli(kCli, args, work.path());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Five logs times two outputs (--esi and --energy) gives ten files.
    EXPECT_EQ(FilesUnder(work / "out").size(), 10u);
    // Gaussian 03 prints no end line for its listing: its last state's pairs end it.
    const std::string esi03 = ReadBytes(work / "out/cclib__basicGaussian03__dvb_td_ESI.txt");
    // The Gaussian 03 log has no end line for its listing, so this row shows that the state's
    // pairs were still read.
    EXPECT_NE(esi03.find("\r\n1\t43031\t232.39\t0.1695\t34 -> 36\t0.48408\r\n"), std::string::npos)
        << esi03;

    // dvb_td in Gaussian 16: states 1, 2 and 4 pass f > 0.01; state 1's three major pairs.
    const std::string esi = ReadBytes(work / "out/cclib__basicGaussian16__dvb_td_ESI.txt");
    // A state's first pair sits on the state's own row. Each further pair goes on its own row,
    // behind four tabs that leave the state columns empty, and the next state's row, starting
    // "2\t", follows directly.
    EXPECT_NE(esi.find("\r\n1\t43031\t232.39\t0.1707\t34 -> 36\t0.48145\r\n"
                       "\t\t\t\t35 -> 36\t0.31081\r\n\t\t\t\t35 -> 37\t0.40999\r\n2\t"),
              std::string::npos)
        << esi;
    // State 3 is absent because only states with f above the 0.01 default are tabled.
    EXPECT_EQ(esi.find("\r\n3\t"), std::string::npos);
    // No --points is given, so the spectrum has the default 300 rows shown in the help text.
    EXPECT_EQ(LineCount(ReadBytes(work / "out/cclib__basicGaussian09__CO_TD_delta_energy.txt")),
              300u);
}

// ---------------------------------------------------------------------------------------------
// ORCA outputs: told from Gaussian logs by their header, listed from their last absorption table.

struct OrcaCase {
    const char* file;
    // The line numbers the load reports on stderr for the start and end of the excitation block.
    long start, end;
    // States appear in the order of the table that is read, which need not be ascending; the orca6
    // case lists 7, 9 and then 1.
    std::vector<std::pair<int, double>> listed;  // state, wavenumber as printed
    std::vector<const char*> fs;                 // the f of those states as printed
    // The ESI rows at a Gaussian log's precision (the listing keeps ORCA's full values).
    std::string esiRows;
};

// Both cases hold the same molecule in two layouts. Each has three listed states, of which the
// third has f printed as "0".
const OrcaCase kOrcaCases[] = {
    {"dvb_td_orca5.out",
     3923,
     3932,
     {{2, 46230.3}, {4, 57425.9}, {6, 25241.0}},
     {"1.171011871", "0.218288556", "0"},
     "2\t46230\t216.31\t1.171\t34 -> 35\t0.96649752\r\n"
     "4\t57426\t174.14\t0.2183\t31 -> 36\t0.33180809\r\n"
     "\t\t\t\t33 -> 35\t0.57597375\r\n\t\t\t\t33 -> 38\t0.24021436\r\n"
     "\t\t\t\t34 -> 36\t0.69058659\r\n\r\n"},
    {"dvb_td_orca6.out",
     3211,
     3220,
     {{7, 46226.2}, {9, 57417.3}, {1, 25239.3}},
     {"1.170940055", "0.218077849", "0"},
     "7\t46226\t216.33\t1.1709\t34 -> 35\t0.96659001\r\n"
     "9\t57417\t174.16\t0.2181\t31 -> 36\t0.33234614\r\n"
     "\t\t\t\t33 -> 35\t0.57644251\r\n\t\t\t\t33 -> 38\t0.23949868\r\n"
     "\t\t\t\t34 -> 36\t0.69019447\r\n\r\n"},
};

TEST(CliOrca, ListsAndTablesTheStatesOfBothLayouts) {
    for (const OrcaCase& c : kOrcaCases) {
        SCOPED_TRACE(c.file);
        TempFolder work;
        const std::string input = (fs::path(QUELVANT_TEST_DATA) / "orca" / c.file).string();
        // No -q here, so the load's messages can be checked for the ORCA line numbers and the HOMO
        // number.
        const CliRun run = RunCli(
            kCli, {"--listing", "-", "--esi", "esi.txt", "--energy", "e.txt", input}, work.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "The starting line of excitations detected! Starting from Line #" +
                               std::to_string(c.start) +
                               "\nThe ending line of excitations detected! Ending at Line #" +
                               std::to_string(c.end) +
                               "\nThe lower wavelength limit is 100 nm. Threshold of f is 0.01. "
                               "Threshold of CI coefficients is 0.2. The HOMO has an orbital "
                               "number of 34. You should change these conditions, if "
                               "necessary!\n");
        // The listing on stdout must have exactly eleven lines.
        EXPECT_EQ(LineCount(run.out), 11u);
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            const auto [state, cm] = c.listed[i];
            // The listing's wavelength comes from the wavenumber: 1e7 / 46230.3 cm is about 216.31
            // nm, the value that also appears in the ESI row for state 2.
            const std::string nm = FloatToStr(1e7 / cm, '.');
            const std::string row = "\nS0 --> S" + std::to_string(state) + "\t" + nm + "\t" +
                                    FloatToStr(cm, '.') + "\t" + c.fs[i] + "\t";
            // Each listed row is matched from its line start through the f column. The f text is
            // matched exactly as ORCA printed it, with no rounding.
            EXPECT_NE(run.out.find(row), std::string::npos) << row << "\n" << run.out;
        }
        const std::string esi = ReadBytes(work / "esi.txt");
        // The rows must follow the CI header at once. The two "\r\n" at the end of esiRows require
        // a blank line after the last state.
        EXPECT_NE(esi.find("|CI coef| ( > 0.2)\r\n" + c.esiRows), std::string::npos) << esi;
        // The default 300 points give 300 energy rows here too.
        EXPECT_EQ(LineCount(ReadBytes(work / "e.txt")), 300u);
    }
}

TEST(CliOrca, RefusesAnOutputWithoutItsAbsorptionTable) {
    TempFolder work;
    const std::string whole = ReadBytes(fs::path(QUELVANT_TEST_DATA) / "orca/dvb_td_orca6.out");
    // Cuts the output just before its absorption table, so the header still marks it as ORCA but
    // the states are missing.
    WriteBytes(work / "stopped.out", whole.substr(0, whole.find("ABSORPTION SPECTRUM VIA")));
    const CliRun run = RunCli(kCli, {"-q", "--esi", "esi.txt", "stopped.out"}, work.path());
    EXPECT_EQ(run.exitCode, 1);
    // The message names the input as given on the command line, stopped.out, not by its full path.
    EXPECT_EQ(run.err.rfind("quelvant-cli: The file stopped.out is an ORCA output without an "
                            "absorption spectrum",
                            0),
              0u)
        << run.err;
    // The refused input leaves esi.txt unwritten; only the truncated input remains.
    EXPECT_EQ(FilesUnder(work.path()), std::vector<std::string>{"stopped.out"});
}

}  // namespace
}  // namespace quelvant::testing
