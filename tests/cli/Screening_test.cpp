// End-to-end: screening many inputs with quelvant-cli: the summary table, inputs from folders and
// lists, and runs on several threads that must print and write exactly what one thread does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/CliProcess.h"
#include "spectrum/MolarAbsorptivity.h"

namespace quelvant::testing {
namespace {

const std::string kCli = QUELVANT_CLI;
const fs::path kData = fs::path(QUELVANT_TEST_DATA) / "cli";
const fs::path kCorpus = QUELVANT_CORPUS;

using test::WriteBytes;
using Record = std::vector<std::string>;

// Reads CSV as RFC 4180 writes it: quoted fields may hold commas, quotes (doubled) and line
// breaks. Every record must end in LF.
std::vector<Record> ParseCsv(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no line end";
    return records;
}

const Record kHeader{
    "file",         "program",     "states",        "s1_nm",        "s1_ev",
    "s1_f",         "t1_nm",       "t1_ev",         "delta_est_ev", "brightest_state",
    "brightest_nm", "brightest_f", "lambda_max_nm", "epsilon_max",  "status"};

std::string SummaryHeaderText() {
    std::string text;
    for (const std::string& column : kHeader) text += (text.empty() ? "" : ",") + column;
    return text + "\n";
}

// The peak of the expected wavelength spectrum file of the fixture (written by a separate
// computation): its wavelength and height, each as the file rounds them.
std::pair<double, double> PeakOfSpectrumFile(const fs::path& file) {
    const std::string text = ReadBytes(file);
    double bestNm = 0;
    double best = -1;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        const std::string line = text.substr(begin, end - begin);
        char* rest = nullptr;
        const double nm = std::strtod(line.c_str(), &rest);
        const double value = std::strtod(rest, nullptr);
        if (value > best) {
            best = value;
            bestNm = nm;
        }
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return {bestNm, best};
}

// Three logs, the middle one bad, to a file and to standard output: one row each, in order, the
// bad one saying what stderr says.
TEST(CliSummary, HasARowPerInputInOrderAndTheFailureMessage) {
    const auto [peakNm, peakFPerEv] = PeakOfSpectrumFile(kData / "three_states_wavelength.txt");
    for (const std::string target : {"summary.csv", "-"}) {
        SCOPED_TRACE(target);
        TempFolder work;
        fs::copy_file(kData / "three_states.log", work / "a.log");
        fs::copy_file(kData / "bad_number.log", work / "bad.log");
        fs::copy_file(kData / "three_states.log", work / "c.out");
        const CliRun run =
            RunCli(kCli, {"-q", "--summary", target, "a.log", "bad.log", "c.out"}, work.path());
        EXPECT_EQ(run.exitCode, 1);
        const std::string csv = target == "-" ? run.out : ReadBytes(work / "summary.csv");
        EXPECT_EQ(csv.find('\r'), std::string::npos);
        const std::vector<Record> rows = ParseCsv(csv);
        ASSERT_EQ(rows.size(), 4u) << csv;
        EXPECT_EQ(rows[0], kHeader);
        for (const std::size_t ok : {1u, 3u}) {
            const Record& row = rows[ok];
            ASSERT_EQ(row.size(), kHeader.size()) << csv;
            const Record states(row.begin(), row.begin() + 12);
            EXPECT_EQ(states, (Record{ok == 1 ? "a.log" : "c.out", "Gaussian", "3", "354.24", "3.5",
                                      "0.05", "", "", "", "3", "250", "0.1"}));
            EXPECT_NEAR(std::stod(row[12]), peakNm, 5e-5);
            EXPECT_NEAR(std::stod(row[13]) / MolarAbsorptivity(peakFPerEv), 1, 1e-3);
            EXPECT_EQ(row[14], "ok");
        }
        const Record& bad = rows[2];
        ASSERT_EQ(bad.size(), kHeader.size()) << csv;
        EXPECT_EQ(bad[0], "bad.log");
        EXPECT_EQ(bad[1], "Gaussian");
        for (std::size_t c = 2; c < 14; ++c) EXPECT_EQ(bad[c], "") << kHeader[c];
        EXPECT_EQ("quelvant-cli: " + bad[14] + "\n", run.err);
        // The path as given, not made absolute.
        EXPECT_NE(bad[14].find("bad.log"), std::string::npos);
        EXPECT_EQ(bad[14].find(work.path().string()), std::string::npos) << bad[14];
    }
}

// Every corpus log and a bad one, all outputs, messages on: several jobs print and write the same
// bytes as one, whatever order the threads finish in.
TEST(CliJobs, ChangeNothingThatIsPrintedOrWritten) {
    TempFolder work;
    fs::create_directories(work / "in");
    for (const auto& entry : fs::directory_iterator(kCorpus))
        fs::copy_file(entry.path(), work / "in" / entry.path().filename().string());
    fs::copy_file(kData / "bad_number.log", work / "in/bad.log");
    const auto runWith = [&](const std::string& jobs) {
        fs::create_directories(work / ("out" + jobs));
        const std::string out = "out" + jobs + "/";
        return RunCli(kCli,
                      {"-j", jobs, "--energy", out, "--wavelength", out, "--esi", out, "--listing",
                       out, "--summary", "summary" + jobs + ".csv", "in"},
                      work.path());
    };
    const CliRun one = runWith("1");
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_NE(one.err.find("quelvant-cli: "), std::string::npos);
    const std::vector<Record> rows = ParseCsv(ReadBytes(work / "summary1.csv"));
    EXPECT_EQ(rows.size(), 14u);  // header, 13 inputs
    std::map<std::string, std::string> programs;
    for (const Record& row : rows) programs[row.at(0)] = row.at(1);
    EXPECT_EQ(programs["in/cclib__basicORCA5.0__dvb_td.out"], "ORCA");
    EXPECT_EQ(programs["in/cclib__basicGaussian16__dvb_td.out"], "Gaussian");
    for (const std::string jobs : {"2", "3", "0"}) {
        SCOPED_TRACE("-j " + jobs);
        const CliRun many = runWith(jobs);
        EXPECT_EQ(many.exitCode, one.exitCode);
        EXPECT_EQ(FirstDifference(many.err, one.err), "");
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(FirstDifference(ReadBytes(work / ("summary" + jobs + ".csv")),
                                  ReadBytes(work / "summary1.csv")),
                  "");
        const std::vector<std::string> files = FilesUnder(work / "out1");
        ASSERT_EQ(FilesUnder(work / ("out" + jobs)), files);
        for (const std::string& file : files)
            EXPECT_EQ(ReadBytes(work / ("out" + jobs) / file), ReadBytes(work / "out1" / file))
                << file;
    }
}

// Inputs from folders and lists, in the order given: a folder's *.log and *.out sorted by name.
struct SourcesCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> files;  // the summary's file column
};

class CliInputSources : public ::testing::TestWithParam<SourcesCase> {};

TEST_P(CliInputSources, ExpandInOrder) {
    TempFolder work;
    fs::create_directories(work / "in/sub");
    for (const char* name : {"in/b.log", "in/a.out", "in/sub/d.log"})
        fs::copy_file(kData / "three_states.log", work / name);
    // Outputs by their first lines, whatever their names.
    fs::copy_file(kCorpus / "cclib__basicGaussian16__water_cis.log", work / "in/c.g09");
    fs::copy_file(fs::path(QUELVANT_TEST_DATA) / "orca" / "dvb_td_orca5.out", work / "in/e.txt");
    WriteBytes(work / "in/notes.txt", "not a log\n");
    WriteBytes(work / "list.txt", "in/sub/d.log\r\n\nin\n");
    std::vector<std::string> args{"-q", "--summary", "-"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = RunCli(kCli, args, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> files;
    for (const Record& row : ParseCsv(run.out)) files.push_back(row.at(0));
    files.erase(files.begin());
    EXPECT_EQ(files, GetParam().files);
    // The file that is no output is skipped, in one message.
    EXPECT_NE(run.err.find("1 file in the folders given was skipped"), std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliInputSources,
    ::testing::Values(
        SourcesCase{"Folder", {"in"}, {"in/a.out", "in/b.log", "in/c.g09", "in/e.txt"}},
        SourcesCase{"FolderRecursive",
                    {"--recursive", "in/"},
                    {"in/a.out", "in/b.log", "in/c.g09", "in/e.txt", "in/sub/d.log"}},
        SourcesCase{"FilesThenList",
                    {"--files-from", "list.txt", "in/b.log"},
                    {"in/b.log", "in/sub/d.log", "in/a.out", "in/b.log", "in/c.g09", "in/e.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A summary that would clobber an input or share standard output is refused before anything runs;
// an empty list is a run of nothing with a summary of the header alone.
TEST(CliSummary, TargetsThatCannotWorkAreBadUsage) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"--summary", "a.log", "a.log"}, 2, "--summary would overwrite the input file"},
        {{"--summary", "sub", "a.log"}, 2, "--summary sub names a folder"},
        {{"--summary", "-", "--listing", "-", "a.log"}, 2, "would both write to standard output"},
        {{"--summary", "a_listing.txt", "--listing", "./", "a.log"}, 2, "would be written twice"},
        {{"--summary", "s.csv", "--files-from", "empty.txt"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        TempFolder work;
        fs::create_directories(work / "sub");
        fs::copy_file(kData / "three_states.log", work / "a.log");
        WriteBytes(work / "empty.txt", "");
        const CliRun run = RunCli(kCli, c.args, work.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(work / "a.log"), ReadBytes(kData / "three_states.log"));
        std::vector<std::string> left{"a.log", "empty.txt"};
        if (c.exitCode == 0) {
            EXPECT_EQ(ReadBytes(work / "s.csv"), SummaryHeaderText());
            left.push_back("s.csv");
        }
        EXPECT_EQ(FilesUnder(work.path()), left);
    }
}

TEST(CliInputSources, AMissingListIsBadUsage) {
    TempFolder work;
    const CliRun run = RunCli(kCli, {"--files-from", "nowhere.txt"}, work.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "quelvant-cli: Cannot open the list of files nowhere.txt\n");
}

}  // namespace
}  // namespace quelvant::testing
