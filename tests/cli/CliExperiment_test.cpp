// End-to-end: quelvant-cli compared with a measured spectrum: the overlay's inputs, the
// similarity line, the fitted shift, the shift and scale applied to the saved spectra, and the
// measured spectrum's export.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli/CliProcess.h"

namespace quelvant::testing {
namespace {

const std::string kCli = QUELVANT_CLI;
const fs::path kData = fs::path(QUELVANT_TEST_DATA);
const std::string kLog = (kData / "cli" / "three_states.log").string();
const std::string kJcamp = (kData / "experiment" / "dupinc1.jdx").string();

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CliExperiment, SimilarityOfTheLogToAMeasuredJcampSpectrumIsOneLine) {
    TempFolder work;
    const CliRun run = RunCli(kCli,
                              {"-q", "--left-nm", "200", "--right-nm", "600", "--experiment",
                               kJcamp, "--similarity", "--experiment-csv", "measured.csv", kLog},
                              work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(
        std::regex_match(run.out, std::regex("similarity 0\\.\\d{4} at shift 0\\.000 eV\n")))
        << run.out;
    // The measured spectrum as read: the header and one row per point of the file (440).
    const std::string csv = ReadBytes(work / "measured.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "x,y,energy_eV\r\n");
    EXPECT_EQ(LineCount(csv), 441u);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 4), "250,");
}

// The measured spectrum is the program's own energy spectrum of the log moved by 0.3 eV (read as a
// plain two-column text in eV): the fit finds that shift back, and the spectra saved with it are
// those saved with --shift-ev 0.3, while the listing keeps the log's own energies.
TEST(CliExperiment, FitShiftFindsTheShiftOfASpectrumMovedBy0_3Ev) {
    TempFolder work;
    const CliRun shifted =
        RunCli(kCli,
               {"-q", "--shift-ev", "0.3", "--energy", "shifted.txt", "--wavelength",
                "shifted_nm.txt", "--listing", "shifted_listing.txt", kLog},
               work.path());
    ASSERT_EQ(shifted.exitCode, 0) << shifted.err;
    const CliRun plain = RunCli(
        kCli, {"-q", "--energy", "plain.txt", "--listing", "plain_listing.txt", kLog}, work.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(ReadBytes(work / "shifted.txt"), ReadBytes(work / "plain.txt"));
    EXPECT_EQ(ReadBytes(work / "shifted_listing.txt"), ReadBytes(work / "plain_listing.txt"));

    const CliRun fit =
        RunCli(kCli,
               {"-q", "--experiment", "shifted.txt", "--experiment-unit", "ev", "--fit-shift",
                "--energy", "fitted.txt", "--wavelength", "fitted_nm.txt", kLog},
               work.path());
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(fit.out, "similarity 1.0000 at shift 0.300 eV\n");
    EXPECT_EQ(ReadBytes(work / "fitted.txt"), ReadBytes(work / "shifted.txt"));
    EXPECT_EQ(ReadBytes(work / "fitted_nm.txt"), ReadBytes(work / "shifted_nm.txt"));
}

// The spectrum CSV follows the plots: with an experiment loaded it gains the experiment column,
// and its state bands sit where --shift-ev moved the states, as the saved spectrum does.
TEST(CliExperiment, SpectrumCsvCarriesTheOverlayAndTheShiftedStates) {
    TempFolder work;
    const CliRun run =
        RunCli(kCli,
               {"-q", "--left-nm", "200", "--right-nm", "600", "--experiment", kJcamp, "--shift-ev",
                "0.2", "--csv", "shifted.csv", "--csv-bands", kLog},
               work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CliRun plain = RunCli(
        kCli,
        {"-q", "--left-nm", "200", "--right-nm", "600", "--csv", "plain.csv", "--csv-bands", kLog},
        work.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::string shifted = ReadBytes(work / "shifted.csv");
    const std::string unshifted = ReadBytes(work / "plain.csv");
    const std::string header = shifted.substr(0, shifted.find('\n'));
    EXPECT_NE(header.find(",S1,"), std::string::npos) << header;
    EXPECT_TRUE(header.ends_with(",experiment")) << header;
    EXPECT_EQ(unshifted.substr(0, unshifted.find('\n')).find("experiment"), std::string::npos);
    // Same grid, other band values: the first data rows differ after the grid's three columns.
    EXPECT_NE(shifted.substr(header.size(), 200), unshifted.substr(header.size(), 200));
}

TEST(CliExperiment, ScaleMovesTheStatesAndTheIdentityChangesNothing) {
    TempFolder work;
    const auto energyFile = [&](std::vector<std::string> extra, const std::string& name) {
        extra.insert(extra.end(), {"-q", "--energy", name, kLog});
        const CliRun run = RunCli(kCli, extra, work.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadBytes(work / name);
    };
    const std::string plain = energyFile({}, "plain.txt");
    EXPECT_EQ(energyFile({"--shift-ev", "0", "--scale-energy", "1"}, "identity.txt"), plain);
    EXPECT_NE(energyFile({"--scale-energy", "0.95"}, "scaled.txt"), plain);
    EXPECT_EQ(energyFile({"--decimal-separator", ",", "--scale-energy", "1,0"}, "comma.txt"),
              plain);
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;  // before the log
    int exitCode;
    const char* message;  // part of stderr
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class CliExperimentRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CliExperimentRefusal, SaysWhyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    TempFolder work;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-q", "--energy", "energy.txt", kLog});
    const CliRun run = RunCli(kCli, args, work.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(FilesUnder(work.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExperimentRefusal,
    ::testing::Values(
        RefusalCase{
            "SimilarityWithoutExperiment", {"--similarity"}, 2, "--similarity needs --experiment"},
        RefusalCase{"FitWithoutExperiment", {"--fit-shift"}, 2, "--fit-shift needs --experiment"},
        RefusalCase{"UnknownUnit",
                    {"--experiment", kJcamp, "--experiment-unit", "au"},
                    2,
                    "it must be nm, ev or cm"},
        RefusalCase{"MissingExperimentFile",
                    {"--experiment", "no_such_spectrum.jdx", "--similarity"},
                    1,
                    "no_such_spectrum.jdx"},
        RefusalCase{"ShiftNotANumber", {"--shift-ev", "0.3eV"}, 1, "\"Energy shift (eV)\""},
        RefusalCase{"ScaleZero", {"--scale-energy", "0"}, 1, "\"Energy scale\""},
        RefusalCase{"ShiftBelowZeroEv", {"--shift-ev", "-4"}, 1, "must stay above 0 eV"},
        RefusalCase{"MeasuredOutsideTheRange",
                    {"--experiment", kJcamp, "--similarity", "--left-ev", "2", "--right-ev", "1"},
                    1,
                    "lies outside the energy range"}));

}  // namespace
}  // namespace quelvant::testing
