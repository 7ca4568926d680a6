// quelvant-cli loads Qt only for a run that writes a figure, from the module in its own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliProcess.h"

namespace quelvant::test {
namespace {

using quelvant::testing::CliRun;
using quelvant::testing::RunCli;
namespace fs = std::filesystem;

const fs::path kData = QUELVANT_TEST_DATA;
const std::string kLog = (kData / "cli" / "three_states.log").string();
const std::string kEcdLog =
    (kData / "ecd" / "longddda__Gaussian16-A.03__molecule_1_ECD.log").string();

struct QtLoadCase {
    const char* name;
    std::vector<std::string> args;
    bool loadsQt;
};

void PrintTo(const QtLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class CliQtLoading : public ::testing::TestWithParam<QtLoadCase> {};

// The dynamic loader names every library it opens.
TEST_P(CliQtLoading, OnlyAFigureLoadsQt) {
    const QtLoadCase& c = GetParam();
    TempFolder work;
    const CliRun run = RunCli(QUELVANT_CLI, c.args, work.path(), {"LD_DEBUG=files"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("libQt6Gui") != std::string::npos, c.loadsQt) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliQtLoading,
    ::testing::Values(QtLoadCase{"Listing", {"-q", "--listing", "listing.txt", kLog}, false},
                      QtLoadCase{"Csv", {"-q", "--csv", "energy.csv", kLog}, false},
                      QtLoadCase{"Figure", {"-q", "--figure-energy", "energy.svg", kLog}, true},
                      QtLoadCase{"EcdFigure", {"-q", "--ecd-figure", "ecd.png", kEcdLog}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the program finds the module beside itself and nowhere else (not in the folder it
// runs in); without it, a figure is refused with the reason while other outputs are written.
TEST(CliFigureModule, IsLookedForBesideTheProgram) {
    TempFolder bin, work;
    const fs::path program = bin / "quelvant-cli";
    const fs::path module = fs::path(QUELVANT_FIGURE_MODULE);
    fs::copy_file(QUELVANT_CLI, program);
    fs::copy_file(module, work / module.filename().string());

    const CliRun missing = RunCli(program, {"-q", "--figure-energy", "energy.svg", kLog}, work);
    EXPECT_EQ(missing.exitCode, 2);
    const std::string expected = "quelvant-cli: cannot load the figure module " +
                                 (bin / module.filename().string()).string() + ": ";
    EXPECT_EQ(missing.err.substr(0, expected.size()), expected) << missing.err;
    EXPECT_FALSE(fs::exists(work / "energy.svg"));

    const CliRun listing = RunCli(program, {"-q", "--listing", "listing.txt", kLog}, work);
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_TRUE(fs::exists(work / "listing.txt"));

    fs::copy_file(module, bin / module.filename().string());
    const CliRun figure = RunCli(program, {"-q", "--figure-energy", "energy.svg", kLog}, work);
    EXPECT_EQ(figure.exitCode, 0) << figure.err;
    EXPECT_TRUE(fs::exists(work / "energy.svg"));
}

}  // namespace
}  // namespace quelvant::test
