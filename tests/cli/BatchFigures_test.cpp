// The figures and CSV files of the batch run, without a process: their usage rules, their names
// in a folder, and CSV numbers that are the spectrum files' numbers.

#include "shell/BatchFigures.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProcess.h"
#include "common/Error.h"
#include "export/SpectrumFile.h"
#include "shell/BatchRun.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// The input logs for these tests, under the test data folder whose path the build defines.
const fs::path kData = fs::path(QUELVANT_TEST_DATA) / "cli";

// Stands in for Qt: the figure's size and point count, enough to tell figures apart.
std::string FakeRender(const Figure& figure, FigureFormat format) {
    // The output is the format number, the width as std::to_string prints it with six decimals,
    // and the total curve's point count, then a newline. An SVG figure of width 12 with 300 points
    // gives "0 12.000000 300\n", as the last test expects.
    return std::to_string(static_cast<int>(format)) + " " + std::to_string(figure.WidthCm) + " " +
           std::to_string(figure.Total.Points.size()) + "\n";
}

// One usage case: the input files, an edit made to the options, whether a render function is set,
// and the expected problem text.
struct FigureUsageCase {
    const char* name;
    std::vector<std::string> inputs;
    // A plain function pointer, which the cases' captureless lambdas convert to.
    void (*edit)(BatchOptions&);
    bool renderer;
    const char* problem;  // empty: usable; "$" stands for the current directory
};

// gtest prints a failing parameter with PrintTo; printing only the name keeps the message short.
void PrintTo(const FigureUsageCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchFigureUsage : public ::testing::TestWithParam<FigureUsageCase> {};

TEST_P(BatchFigureUsage, FollowsTheOutputRules) {
    const FigureUsageCase& c = GetParam();
    BatchOptions o;
    o.inputs = c.inputs;
    // The edit runs after the inputs are set and before the renderer, so no case can replace the
    // renderer.
    c.edit(o);
    if (c.renderer) o.figures.render = FakeRender;
    const auto problem = UsageProblem(o);
    std::string expected = c.problem;
    // Only the first "$" is replaced with the current directory, and each case has at most one.
    // Relative output names appear in the messages as absolute paths.
    if (const auto at = expected.find('$'); at != std::string::npos)
        expected.replace(at, 1, fs::current_path().string());
    // An empty expected text means usable. gtest evaluates the streamed *problem only when the
    // check fails, that is only when a problem is present.
    if (expected.empty()) {
        EXPECT_FALSE(problem) << *problem;
    } else {
        // ASSERT stops the test before an empty optional would be dereferenced.
        ASSERT_TRUE(problem);
        EXPECT_EQ(*problem, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFigureUsage,
    ::testing::Values(
        FigureUsageCase{"AllFourIntoOneFolder",
                        {"a.log", "b.log"},
                        [](BatchOptions& o) {
                            // Every output names the same folder (ending in "/") with two inputs,
                            // and this is accepted: in a folder each output gets a name from its
                            // input, as the last test shows.
                            o.figures.figureEnergy = o.figures.figureWavelength = "out/";
                            o.figures.csv = o.figures.csvWavelength = "out/";
                            o.energy = o.wavelength = "out/";
                        },
                        true,
                        ""},
        FigureUsageCase{"FigureWithoutQt",
                        {"a.log"},
                        [](BatchOptions& o) { o.figures.figureEnergy = "a.svg"; },
                        false,
                        "this quelvant-cli was built without Qt and cannot write figures"},
        FigureUsageCase{
            "CsvWithoutQt", {"a.log"}, [](BatchOptions& o) { o.figures.csv = "a.csv"; }, false, ""},
        FigureUsageCase{"UnknownFormat",
                        {"a.log"},
                        [](BatchOptions& o) { o.figures.figureWavelength = "fig.jpg"; },
                        true,
                        "--figure-wavelength: The figure file $/fig.jpg has no known extension; "
                        "it must end in .svg, .pdf or .png"},
        FigureUsageCase{"CsvToStdout",
                        {"a.log"},
                        [](BatchOptions& o) { o.figures.csvWavelength = "-"; },
                        true,
                        "--csv-wavelength cannot write to standard output: name a file or a "
                        "folder"},
        FigureUsageCase{"OneFileForSeveralInputs",
                        {"a.log", "b.log"},
                        [](BatchOptions& o) { o.figures.csv = "spectrum.csv"; },
                        true,
                        "--csv spectrum.csv names one file, but 2 input files were given: name a "
                        "folder (ending in /) instead"},
        FigureUsageCase{"OverwritesTheInput",
                        {"a.svg"},
                        [](BatchOptions& o) { o.figures.figureEnergy = "a.svg"; },
                        true,
                        "--figure-energy would overwrite the input file $/a.svg"},
        FigureUsageCase{"SameFileAsAnotherOutput",
                        {"a.log"},
                        [](BatchOptions& o) {
                            // The energy spectrum file and the CSV both name s.csv, so the problem
                            // is reported against --csv, the output that comes second.
                            o.energy = "s.csv";
                            o.figures.csv = "s.csv";
                        },
                        true,
                        "$/s.csv would be written twice (--csv names a file another output "
                        "already writes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits the text into lines and each line at every comma, with no quoting. "a,,b" gives "a", "",
// "b", and a trailing comma gives a final empty field.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> row;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            row.push_back(line.substr(start, comma - start));
        row.push_back(line.substr(start));
        rows.push_back(row);
    }
    return rows;
}

// Parses the whole text as a double. If it is not a number or has characters left over, the test
// fails without stopping and 0 is returned.
double Number(const std::string& text) {
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == text.data() + text.size()) << text;
    return value;
}

// Each CSV row, written as the spectrum file writes its grid value and sample, is that file's row.
void ExpectSameNumbers(const std::string& csv, const std::string& spectrumFile,
                       std::size_t gridColumn, int decimals, std::size_t stateCount) {
    // At least three rows are required: the header and two or more data rows.
    const auto rows = CsvRows(csv);
    ASSERT_GT(rows.size(), 2u);
    // There are five fixed columns plus one per state. With states, the last header is "S" and the
    // count, for example "S3".
    EXPECT_EQ(rows[0].size(), 5 + stateCount);
    if (stateCount > 0) {
        EXPECT_EQ(rows[0].back(), "S" + std::to_string(stateCount));
    }
    std::istringstream file(spectrumFile);
    std::string line;
    // Row 0 is the header, so spectrum file line k is compared with CSV row k.
    std::size_t r = 1;
    while (std::getline(file, line)) {
        ASSERT_LT(r, rows.size());
        ASSERT_EQ(rows[r].size(), 5 + stateCount);
        // The CSV's grid value is rewritten with the spectrum file's decimals, and column 3 in its
        // scientific form, joined by a tab and ending in "\r". That "\r" is what getline leaves on
        // a CRLF line. Equality shows the CSV holds the same numbers.
        const std::string written = FixedField(Number(rows[r][gridColumn]), decimals) + "\t" +
                                    ScientificField(Number(rows[r][3])) + "\r";
        EXPECT_EQ(written, line) << "row " << r;
        ++r;
    }
    // After the spectrum file runs out, no CSV data rows may be left.
    EXPECT_EQ(r, rows.size()) << "the CSV has rows the spectrum file has not";
}

TEST(BatchCsv, HoldsTheSpectrumFilesNumbersWithAColumnPerStateWhenAsked) {
    testing::TempFolder work;
    // The same run is made twice, first without the per-state columns and then with them.
    for (const bool bands : {false, true}) {
        BatchOptions o;
        o.inputs = {(kData / "three_states.log").string()};
        o.quiet = true;
        // A 150 to 400 nm range with 57 points, given as field texts as they would be typed in the
        // window.
        o.fieldTexts[Field::LeftNm] = "150";
        o.fieldTexts[Field::RightNm] = "400";
        o.fieldTexts[Field::PointCount] = "57";
        // All four outputs go into the work folder, named after the input's stem.
        o.energy = o.wavelength = o.figures.csv = o.figures.csvWavelength = work.path().string();
        o.figures.csvBands = bands;
        std::ostringstream out, err;
        ASSERT_EQ(RunBatch(o, out, err), kBatchExitOk) << err.str();
        // The log has three states, so asking for bands adds three columns.
        const std::size_t states = bands ? 3 : 0;
        // The energy grid sits in CSV column 0 with 6 decimals; the wavelength grid below sits in
        // column 1 with 4 decimals.
        ExpectSameNumbers(test::ReadBytes(work / "three_states_energy.csv"),
                          test::ReadBytes(work / "three_states_energy.txt"), 0, 6, states);
        ExpectSameNumbers(test::ReadBytes(work / "three_states_wavelength.csv"),
                          test::ReadBytes(work / "three_states_wavelength.txt"), 1, 4, states);
    }
}

// A figure that cannot be written fails its input and leaves none of that input's outputs; the
// same run that works names its outputs after the input in a folder.
TEST(BatchFigures, AFailedFigureLeavesNoOutputAndFoldersGetTheInputsName) {
    testing::TempFolder work;
    BatchOptions o;
    o.inputs = {(kData / "three_states.log").string()};
    o.quiet = true;
    // Only PNG fails, so the energy SVG and the CSV could be written but the wavelength PNG
    // cannot.
    o.figures.render = [](const Figure& figure, FigureFormat format) -> std::string {
        if (format == FigureFormat::Png) throw Error("The figure could not be encoded as PNG");
        return FakeRender(figure, format);
    };
    // The energy figure and the CSV go into the folder, and the wavelength figure goes to the file
    // w.png.
    o.figures.figureEnergy = o.figures.csv = work.path().string();
    o.figures.figureWavelength = (work / "w.png").string();
    // The width of 12 cm appears in FakeRender's output as "12.000000".
    o.figures.figure.WidthCm = 12;
    std::ostringstream out, err;
    // One failed output fails the run with the program-named message. The empty folder shows that
    // the energy SVG and the CSV from the same input were not left behind.
    EXPECT_EQ(RunBatch(o, out, err), kBatchExitError);
    EXPECT_EQ(err.str(), "quelvant-cli: The figure could not be encoded as PNG\n");
    EXPECT_TRUE(fs::is_empty(work.path()));

    // The wavelength figure now also goes into the folder, so it is written as SVG and every
    // output succeeds.
    o.figures.figureWavelength = work.path().string();
    EXPECT_EQ(RunBatch(o, out, err), kBatchExitOk);
    // Both figures are named after the input's stem with .svg, and written in format 0 at 12 cm
    // with 300 points.
    EXPECT_EQ(test::ReadBytes(work / "three_states_energy.svg"), "0 12.000000 300\n");
    EXPECT_EQ(test::ReadBytes(work / "three_states_wavelength.svg"), "0 12.000000 300\n");
    // The CSV is written too, under the input's name.
    EXPECT_TRUE(fs::exists(work / "three_states_energy.csv"));
}

}  // namespace
}  // namespace quelvant
