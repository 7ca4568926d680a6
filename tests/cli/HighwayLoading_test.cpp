// quelvant-cli loads Highway's library at the first band it sums, not at start-up: the library's
// load-time initialiser costs every process some milliseconds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliProcess.h"

namespace quelvant::testing {
namespace {

namespace fs = std::filesystem;

// The dynamic loader names every library it opens.
TEST(CliHighwayLoading, WaitsForTheFirstBand) {
    const std::string log = (fs::path(QUELVANT_TEST_DATA) / "cli" / "three_states.log").string();
    test::TempFolder work;
    const CliRun help = RunCli(QUELVANT_CLI, {"--help"}, work.path(), {"LD_DEBUG=files"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.err.find("libhwy"), std::string::npos) << help.err;

    const CliRun csv =
        RunCli(QUELVANT_CLI, {"-q", "--csv", "energy.csv", log}, work.path(), {"LD_DEBUG=files"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_NE(csv.err.find("libhwy"), std::string::npos) << csv.err;

    // Listings and tables read no spectrum, so a run of them sums no band at all.
    const CliRun tables = RunCli(
        QUELVANT_CLI, {"-q", "--listing", "l.txt", "--esi", "e.txt", "--states-csv", "s.csv", log},
        work.path(), {"LD_DEBUG=files"});
    EXPECT_EQ(tables.exitCode, 0) << tables.err;
    EXPECT_EQ(tables.err.find("libhwy"), std::string::npos) << tables.err;
    EXPECT_TRUE(fs::exists(work.path() / "l.txt"));
}

struct Refusal {
    std::vector<std::string> fields;
    std::string message;
};

// A run that sums no band still reads and checks every field its drawings read, in the same
// order: it fails where a run that writes a spectrum fails, with the same messages.
TEST(CliListingOnly, RefusesWhatASpectrumRunRefuses) {
    const std::string log = (fs::path(QUELVANT_TEST_DATA) / "cli" / "three_states.log").string();
    const Refusal refusals[] = {
        {{"--sigma", "0"}, "Sigma must be positive!!"},
        {{"--points", "1"}, "The number of points must be at least 2, but"},
        {{"--left-nm", "300", "--right-nm", "300"}, "The lower and upper wavelengths are equal"},
        {{"--shift-ev", "-20"}, "move state 1 to -16.500000 eV; a state must stay above 0 eV"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        test::TempFolder work;
        std::vector<std::string> listingOnly{"--listing", "l.txt"};
        listingOnly.insert(listingOnly.end(), refusal.fields.begin(), refusal.fields.end());
        listingOnly.push_back(log);
        std::vector<std::string> withSpectrum = listingOnly;
        withSpectrum.insert(withSpectrum.begin(), {"--wavelength", "w.txt"});

        const CliRun listing = RunCli(QUELVANT_CLI, listingOnly, work.path());
        const CliRun spectrum = RunCli(QUELVANT_CLI, withSpectrum, work.path());
        EXPECT_EQ(listing.exitCode, 1);
        EXPECT_NE(listing.err.find(refusal.message), std::string::npos) << listing.err;
        EXPECT_EQ(FirstDifference(listing.err, spectrum.err), "");
        EXPECT_EQ(spectrum.exitCode, listing.exitCode);
        EXPECT_FALSE(fs::exists(work.path() / "l.txt"));
    }
}

}  // namespace
}  // namespace quelvant::testing
