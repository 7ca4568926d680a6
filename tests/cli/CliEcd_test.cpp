// End-to-end: quelvant-cli's ECD outputs: the delta-epsilon CSV in either gauge and band shape,
// the states table, the refusal of an input without rotatory strengths, and the signed comparison
// with a measured ECD that tells the computed configuration from its mirror image.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProcess.h"

namespace quelvant::testing {
namespace {

const std::string kCli = QUELVANT_CLI;
const fs::path kData = fs::path(QUELVANT_TEST_DATA);
const std::string kChiral =
    (kData / "ecd" / "longddda__Gaussian16-A.03__molecule_1_ECD.log").string();
const std::string kPlain = (kData / "cli" / "three_states.log").string();

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CliEcd, WritesTheDeltaEpsilonCsvInTheGaugeAskedAndTheStatesTable) {
    TempFolder work;
    const CliRun velocity = RunCli(
        kCli, {"-q", "--ecd-csv", "v.csv", "--states-csv", "states.csv", kChiral}, work.path());
    ASSERT_EQ(velocity.exitCode, 0) << velocity.err;
    const CliRun length =
        RunCli(kCli, {"-q", "--ecd-gauge", "length", "--ecd-csv", "l.csv", kChiral}, work.path());
    ASSERT_EQ(length.exitCode, 0) << length.err;

    const std::vector<std::string> v = Lines(ReadBytes(work / "v.csv"));
    ASSERT_GT(v.size(), 2u);
    EXPECT_EQ(v[0], "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1");
    EXPECT_EQ(v.size(), Lines(ReadBytes(work / "l.csv")).size());
    EXPECT_NE(ReadBytes(work / "v.csv"), ReadBytes(work / "l.csv"));

    const std::vector<std::string> states = Lines(ReadBytes(work / "states.csv"));
    ASSERT_EQ(states.size(), 21u);
    EXPECT_EQ(states[0],
              "state,energy_eV,wavelength_nm,wavenumber_cm-1,f,r_velocity,r_length,label");
    EXPECT_EQ(states[2].substr(0, 16), "2,4.4823,276.61,");
    EXPECT_NE(states[2].find(",0.0927,-2.8262,-2.8828,Singlet-A"), std::string::npos) << states[2];
}

std::vector<double> Numbers(const std::string& row) {
    std::vector<double> numbers;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');)
        numbers.push_back(cell.empty() ? 0.0 : std::strtod(cell.c_str(), nullptr));
    return numbers;
}

// The ECD takes the band the absorption spectrum is given: with --band-shape lorentzian each
// state's E R / K is spread as (gamma / pi) / ((E - Ei)^2 + gamma^2), gamma half the Gaussian's
// FWHM, worked here from the states table the run writes.
TEST(CliEcd, TheDeltaEpsilonTakesTheBandShapeOfTheAbsorption) {
    TempFolder work;
    const CliRun run = RunCli(kCli,
                              {"-q", "--band-shape", "lorentzian", "--sigma", "0.12", "--ecd-csv",
                               "ecd.csv", "--states-csv", "states.csv", kChiral},
                              work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double gamma = std::sqrt(2 * std::log(2.0)) * 0.12;
    std::vector<std::pair<double, double>> states;  // energy, E R / K
    for (const std::string& row : Lines(ReadBytes(work / "states.csv"))) {
        if (row.starts_with("state")) continue;
        const std::vector<double> n = Numbers(row);
        states.emplace_back(n[1], n[1] * n[5] / 22.96483);
    }
    ASSERT_EQ(states.size(), 20u);
    const std::vector<std::string> rows = Lines(ReadBytes(work / "ecd.csv"));
    ASSERT_GT(rows.size(), 100u);
    for (std::size_t i = 1; i < rows.size(); i += 97) {
        const std::vector<double> n = Numbers(rows[i]);
        double expected = 0;
        for (const auto& [ei, weight] : states)
            expected += weight * (gamma / M_PI) / ((n[0] - ei) * (n[0] - ei) + gamma * gamma);
        EXPECT_NEAR(n[3], expected, 1e-5 * std::fabs(expected) + 1e-12) << rows[i];
    }
}

// Two conformers of equal energy that are the same molecule weigh one half each, so their averaged
// ECD is the ECD of the one output; each conformer writes its own states table, R unweighted.
TEST(CliEcd, AnEnsembleAveragesTheDeltaEpsilonAndEachConformerWritesItsStates) {
    TempFolder work;
    const std::string log = ReadBytes(kChiral);
    test::WriteBytes(work / "a.log", log);
    test::WriteBytes(work / "b.log", log);
    fs::create_directory(work / "out");
    const CliRun single = RunCli(
        kCli, {"-q", "--ecd-csv", "single.csv", "--states-csv", "single_states.csv", "a.log"},
        work.path());
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const CliRun ensemble = RunCli(kCli,
                                   {"-q", "--ensemble", "--weights", "w.csv", "--ecd-csv", "out/",
                                    "--states-csv", "out/", "a.log", "b.log"},
                                   work.path());
    ASSERT_EQ(ensemble.exitCode, 0) << ensemble.err;
    EXPECT_NE(ReadBytes(work / "w.csv").find("a.log,"), std::string::npos);

    const std::vector<std::string> one = Lines(ReadBytes(work / "single.csv"));
    const std::vector<std::string> both = Lines(ReadBytes(work / "out" / "ensemble_ecd.csv"));
    ASSERT_EQ(both.size(), one.size());
    for (std::size_t i = 1; i < one.size(); ++i) {
        const double expected = Numbers(one[i])[3];
        EXPECT_NEAR(Numbers(both[i])[3], expected, 1e-12 * (1 + std::fabs(expected))) << i;
    }
    for (const char* states : {"a_states.csv", "b_states.csv"})
        EXPECT_EQ(ReadBytes(work / "out" / states), ReadBytes(work / "single_states.csv"))
            << states;
    EXPECT_FALSE(fs::exists(work / "out" / "ensemble_states.csv"));
}

// An input without rotatory strengths asked for ECD is an error of that file: its message names
// the file and none of its outputs is written, while the states table alone is no ECD request.
TEST(CliEcd, AnInputWithoutRotatoryStrengthsFailsWithNothingWritten) {
    TempFolder work;
    const CliRun run = RunCli(
        kCli, {"-q", "--listing", "listing.txt", "--ecd-csv", "ecd.csv", kPlain}, work.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(kPlain), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("holds no rotatory strengths"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(work / "listing.txt"));
    EXPECT_FALSE(fs::exists(work / "ecd.csv"));

    const CliRun states = RunCli(kCli, {"-q", "--states-csv", "s.csv", kPlain}, work.path());
    EXPECT_EQ(states.exitCode, 0) << states.err;
    EXPECT_NE(ReadBytes(work / "s.csv").find("\n1,"), std::string::npos);
}

// The measured ECD is the program's own spectrum moved by 0.2 eV, once as it is and once
// mirrored: the fit finds the shift both times and the sign of S tells which enantiomer matches.
TEST(CliEcd, FitShiftFindsTheShiftAndTheSignTellsTheEnantiomer) {
    TempFolder work;
    const CliRun shifted =
        RunCli(kCli, {"-q", "--shift-ev", "0.2", "--ecd-csv", "shifted.csv", kChiral}, work.path());
    ASSERT_EQ(shifted.exitCode, 0) << shifted.err;
    std::string same, mirror;
    const std::vector<std::string> rows = Lines(ReadBytes(work / "shifted.csv"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string energy = rows[i].substr(0, rows[i].find(','));
        const std::string value = rows[i].substr(rows[i].rfind(',') + 1);
        same += energy + " " + value + "\n";
        mirror += energy + " " + (value[0] == '-' ? value.substr(1) : "-" + value) + "\n";
    }
    test::WriteBytes(work / "same.txt", same);
    test::WriteBytes(work / "mirror.txt", mirror);

    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"same.txt",
         "ecd similarity 1.0000 at shift 0.200 eV: the computed configuration matches\n"},
        {"mirror.txt", "ecd similarity -1.0000 at shift 0.200 eV: the mirror image matches\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliRun fit = RunCli(kCli,
                                  {"-q", "--ecd-experiment", c.file, "--experiment-unit", "ev",
                                   "--ecd-fit-shift", "--ecd-csv", "fitted.csv", kChiral},
                                  work.path());
        ASSERT_EQ(fit.exitCode, 0) << fit.err;
        EXPECT_EQ(fit.out, c.line);
        const std::vector<std::string> fitted = Lines(ReadBytes(work / "fitted.csv"));
        EXPECT_EQ(fitted[0],
                  "energy_eV,wavelength_nm,wavenumber_cm-1,delta_epsilon_L_mol-1_cm-1,experiment");
    }
}

TEST(CliEcd, RefusesUnusableOptions) {
    TempFolder work;
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--ecd-gauge", "dipole", "--ecd-csv", "e.csv"}, "--ecd-gauge is \"dipole\""},
        {{"--ecd-similarity"}, "--ecd-similarity needs --ecd-experiment"},
        {{"--ecd-csv", kChiral}, "--ecd-csv would overwrite the input file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(kChiral);
        const CliRun run = RunCli(kCli, args, work.path());
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace quelvant::testing
