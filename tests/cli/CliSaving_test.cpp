// End to end: what a batch run does to the files already there when it saves, fails, is refused
// or is killed.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliProcess.h"

namespace quelvant::testing {
namespace {

const std::string kCli = QUELVANT_CLI;
const fs::path kData = fs::path(QUELVANT_TEST_DATA) / "cli";

using test::WriteBytes;

// A work folder holding real/mol.log, reachable also through linkdir (a link to real), through
// deep/.. (deep links to real/sub, so its ".." is real), as hard.log (a hard link) and as
// filelink.log (a link to the file).
class CliSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(work / "real/sub");
        fs::create_directories(work / "out");
        fs::copy_file(kData / "three_states.log", work / "real/mol.log");
        fs::create_directory_symlink("real", work / "linkdir");
        fs::create_directory_symlink("real/sub", work / "deep");
        fs::create_hard_link(work / "real/mol.log", work / "hard.log");
        fs::create_symlink("real/mol.log", work / "filelink.log");
        log = ReadBytes(work / "real/mol.log");
    }
    CliRun run(std::vector<std::string> args) const {
        args.insert(args.begin(), "-q");
        return RunCli(kCli, args, work.path());
    }

    TempFolder work;
    std::string log;
};

TEST_F(CliSaving, AnOutputThatIsAnInputByAnyPathIsBadUsage) {
    const std::vector<std::vector<std::string>> cases{
        {"linkdir/mol.log", "--energy", "real/mol.log"},
        {"real/mol.log", "--esi", "linkdir/mol.log"},
        {"real/mol.log", "--listing", "deep/../mol.log"},
        {"real/mol.log", "--wavelength", "hard.log"},
        {"hard.log", "--energy", "filelink.log"},
        {"out/../linkdir/sub/../mol.log", "--energy", "real/mol.log"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(args[1] + " would overwrite the input file"), std::string::npos)
            << r.err;
        EXPECT_EQ(ReadBytes(work / "real/mol.log"), log);
        EXPECT_TRUE(fs::is_symlink(work / "filelink.log"));
        EXPECT_TRUE(FilesUnder(work / "out").empty());
    }
    // Two outputs into one file not yet there, through the linked folder.
    const CliRun twice = run({"--energy", "real/x.txt", "--esi", "linkdir/x.txt", "real/mol.log"});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("would be written twice"), std::string::npos) << twice.err;
    EXPECT_FALSE(fs::exists(work / "real/x.txt"));
}

// Every file the run reads, not only its FILEs, is safe from every output, and two outputs are
// never one file, whatever the kinds of the two options.
TEST_F(CliSaving, NoOutputOverwritesAnythingTheRunReadsOrAnotherOutput) {
    fs::copy_file(kData / "../experiment/dupinc1.jdx", work / "real/exp.jdx");
    WriteBytes(work / "real/list.txt", "real/mol.log\n");
    const std::string jdx = ReadBytes(work / "real/exp.jdx");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--experiment", "real/exp.jdx", "--experiment-csv", "linkdir/mol.log", "real/mol.log"},
         "--experiment-csv would overwrite the input file"},
        {{"--experiment", "real/exp.jdx", "--energy", "linkdir/exp.jdx", "real/mol.log"},
         "--energy would overwrite the experimental spectrum"},
        {{"--experiment", "real/exp.jdx", "--experiment-csv", "deep/../exp.jdx", "real/mol.log"},
         "--experiment-csv would overwrite the experimental spectrum"},
        {{"--files-from", "real/list.txt", "--summary", "linkdir/list.txt"},
         "--summary would overwrite the list of files"},
        {{"--files-from", "real/list.txt", "--esi", "linkdir/list.txt"},
         "--esi would overwrite the list of files"},
        {{"--esi", "linkdir/mol.log", "real"}, "--esi would overwrite the input file"},
        {{"--experiment", "real/exp.jdx", "--experiment-csv", "out/same.txt", "--energy",
          "linkdir/../out/same.txt", "real/mol.log"},
         "would be written twice"},
        {{"--summary", "out/s.csv", "--csv", "out/s.csv", "real/mol.log"},
         "would be written twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(work / "real/mol.log"), log);
        EXPECT_EQ(ReadBytes(work / "real/exp.jdx"), jdx);
        EXPECT_EQ(ReadBytes(work / "real/list.txt"), "real/mol.log\n");
        EXPECT_TRUE(FilesUnder(work / "out").empty());
    }
}

// The device fails after the spectrum file was ready: the earlier spectrum stays, and no new
// file appears.
TEST_F(CliSaving, AFullDeviceLeavesTheEarlierFilesAsTheyWere) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    WriteBytes(work / "out/mol_energy.txt", "an earlier result\r\n");
    const CliRun r =
        run({"--energy", "out/", "--wavelength", "out/", "--esi", "/dev/full", "real/mol.log"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
    EXPECT_EQ(FilesUnder(work / "out"), std::vector<std::string>{"mol_energy.txt"});
    EXPECT_EQ(ReadBytes(work / "out/mol_energy.txt"), "an earlier result\r\n");
}

TEST_F(CliSaving, AReadOnlyFileIsReportedAndKept) {
    WriteBytes(work / "out/e.txt", "kept\r\n");
    fs::permissions(work / "out/e.txt", fs::perms::owner_read | fs::perms::group_read);
    const CliRun r = run({"--esi", "out/t.txt", "--energy", "out/e.txt", "real/mol.log"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quelvant-cli: Cannot write file " + (work / "out/e.txt").string() +
                         ": the file is read-only\n");
    EXPECT_EQ(ReadBytes(work / "out/e.txt"), "kept\r\n");
    EXPECT_EQ(FilesUnder(work / "out"), std::vector<std::string>{"e.txt"});
}

TEST_F(CliSaving, WritesThroughALinkAndKeepsIt) {
    WriteBytes(work / "out/target.txt", "old");
    fs::create_symlink("target.txt", work / "out/link.txt");
    const CliRun r = run({"--energy", "out/link.txt", "real/mol.log"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(work / "out/link.txt"));
    EXPECT_EQ(FirstDifference(ReadBytes(work / "out/target.txt"),
                              ReadBytes(kData / "three_states_energy.txt")),
              "");
}

// Killed by the file size limit half-way through writing: the earlier file is whole and nothing
// else is left in the folder.
TEST_F(CliSaving, AKilledSaveLeavesNoTemporaryFile) {
    WriteBytes(work / "out/e.txt", "earlier\r\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::chdir(work.path().c_str()) != 0)
            ::_exit(127);
        std::signal(SIGXFSZ, SIG_DFL);
        ::execl(kCli.c_str(), kCli.c_str(), "-q", "--points", "10000", "--energy", "out/e.txt",
                "--esi", "out/t.txt", "real/mol.log", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(FilesUnder(work / "out"), std::vector<std::string>{"e.txt"});
    EXPECT_EQ(ReadBytes(work / "out/e.txt"), "earlier\r\n");
}

}  // namespace
}  // namespace quelvant::testing
