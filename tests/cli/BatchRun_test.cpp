// The batch run without a process: what makes options unusable, and where outputs go.

#include "shell/BatchRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/CliProcess.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// An output that names an existing folder, or ends in a slash, gets a file named from the input's
// stem plus a suffix for that output; only the last extension is dropped, so "mol.b3lyp.log" gives
// "mol.b3lyp". A plain file name and "-" are kept as given.
TEST(BatchOutputNames, FolderTargetsTakeTheInputStemAndFilesStayAsGiven) {
    testing::TempFolder work;
    fs::create_directories(work / "existing");
    BatchOptions options;
    options.inputs = {"logs/mol.b3lyp.log"};
    options.energy = (work / "existing").string();  // an existing folder, no slash
    options.wavelength = (work / "new/").string();  // a folder by its slash alone
    options.esi = (work / "table.tsv").string();
    options.listing = "-";

    // The outputs are worked out for one input at a time, so the same options can give each input
    // of a batch its own files.
    const BatchOutputs out = OutputsFor(options, "logs/mol.b3lyp.log");
    EXPECT_EQ(out.energy, (work / "existing/mol.b3lyp_energy.txt").string());
    EXPECT_EQ(out.wavelength, (work / "new/mol.b3lyp_wavelength.txt").string());
    EXPECT_EQ(out.esi, (work / "table.tsv").string());
    EXPECT_EQ(out.listing, "-");

    // An unset listing comes back as an empty string, not as "-".
    options.listing.reset();
    options.esi = "out/../tables/";  // relative: against the current directory, normalised
    const BatchOutputs relative = OutputsFor(options, "mol.log");
    EXPECT_EQ(relative.listing, "");
    // "out/../tables/" is joined to the current directory and normalised to ".../tables", and the
    // stem "mol" of "mol.log" gains "_ESI.txt".
    EXPECT_EQ(relative.esi, (fs::current_path() / "tables/mol_ESI.txt").string());
}

// One named set of options, with the message UsageProblem is expected to give for it.
struct UsageCase {
    const char* name;
    BatchOptions options;
    const char* problem;  // empty: usable
};

// Starts from default options with the given inputs, then applies each edit in order through the
// comma fold, so later edits see earlier ones.
BatchOptions With(std::vector<std::string> inputs, auto&&... edits) {
    BatchOptions o;
    o.inputs = std::move(inputs);
    (edits(o), ...);
    return o;
}

// Lets gtest show a failing case by its name rather than as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BatchUsage, IsJudgedOnTheOptionsAsAWhole) {
    const UsageCase& c = GetParam();
    const auto problem = UsageProblem(c.options);
    if (std::string(c.problem).empty()) {
        // The streamed message is evaluated only when the expectation fails, and that is the only
        // time the optional holds a problem to dereference.
        EXPECT_FALSE(problem) << *problem;
    } else {
        // ASSERT ends the test here, so the dereference below never reaches an empty optional.
        ASSERT_TRUE(problem);
        EXPECT_EQ(*problem, c.problem);
    }
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchUsage,
    ::testing::Values(
        UsageCase{"OneUnitPerEdge",
                  With({"a.log"},
                       [](BatchOptions& o) {
                           // Nanometres on the left and electronvolts on the right still give one
                           // unit per edge.
                           o.fieldTexts[Field::LeftNm] = "200";
                           o.fieldTexts[Field::RightEv] = "2";
                       }),
                  ""},
        UsageCase{"EvAndCmOnTheRight",
                  With({"a.log"},
                       [](BatchOptions& o) {
                           o.fieldTexts[Field::RightCm] = "10000";
                           o.fieldTexts[Field::RightEv] = "2";
                       }),
                  "--right-cm and --right-ev both set the right edge of the range; give one "
                  "unit per edge"},
        UsageCase{"CommaSeparator",
                  With({"a.log"}, [](BatchOptions& o) { o.decimalSeparator = ","; }), ""},
        UsageCase{"TwoCharacterSeparator",
                  With({"a.log"}, [](BatchOptions& o) { o.decimalSeparator = ".."; }),
                  "the decimal separator must be \".\" or \",\", not \"..\""},
        UsageCase{"NoInput", With({}), "no input FILE given"},
        UsageCase{"FoldersForSeveralInputs",
                  With({"a.log", "b.log"},
                       [](BatchOptions& o) {
                           // A folder can serve several inputs, because each input writes under
                           // its own stem, and each kind of output adds its own suffix.
                           o.esi = "out/";
                           o.energy = "out/";
                       }),
                  ""},
        UsageCase{"DashForSeveralInputs",
                  With({"a.log", "b.log"}, [](BatchOptions& o) { o.listing = "-"; }),
                  "--listing - would run the listings of 2 input files together on standard "
                  "output: name a folder instead"},
        // A device is written in place and may be named by every output.
        UsageCase{"DevNullTwice",
                  With({"a.log"},
                       [](BatchOptions& o) {
                           o.esi = "/dev/null";
                           o.energy = "/dev/null";
                       }),
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "x/mol.log" and "y/mol.out" share the stem "mol", so both would write out/mol_ESI.txt. The
// message names that path made absolute.
TEST(BatchUsageNames, TwoInputsOfOneStemCannotShareAFolder) {
    BatchOptions o;
    o.inputs = {"x/mol.log", "y/mol.out"};
    o.esi = "out/";
    const auto problem = UsageProblem(o);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, (fs::current_path() / "out/mol_ESI.txt").string() +
                            " would be written twice (--esi names a file another output already "
                            "writes)");
}

// Unusable options stop the run before any input is read.
TEST(BatchRunExit, UsageProblemsExitWithTwoBeforeReadingAnything) {
    BatchOptions o;
    o.inputs = {"does-not-exist.log"};
    // Two units on the left edge make the options unusable even though the input file is missing.
    o.fieldTexts[Field::LeftCm] = "1";
    o.fieldTexts[Field::LeftEv] = "2";
    std::ostringstream out, err;
    // Only the usage message, prefixed "quelvant-cli: ", reaches err, and nothing is written to
    // out.
    EXPECT_EQ(RunBatch(o, out, err), kBatchExitUsage);
    EXPECT_EQ(err.str(),
              "quelvant-cli: --left-cm and --left-ev both set the left edge of the range; give "
              "one unit per edge\n");
}

}  // namespace
}  // namespace quelvant
