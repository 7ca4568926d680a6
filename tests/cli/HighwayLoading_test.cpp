// quelvant-cli loads Highway's library at the first band it sums, not at start-up: the library's
// load-time initialiser costs every process some milliseconds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
}

}  // namespace
}  // namespace quelvant::testing
