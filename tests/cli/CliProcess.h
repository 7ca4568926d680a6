#pragma once

// Runs the built quelvant-cli as a user's shell would, in a folder of the test's own, and
// collects what it printed. Shared by the end-to-end tests and the windows comparison.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quelvant::testing {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using test::ReadBytes;
using test::TempFolder;

// The program's stdout and stderr go to files beside the folder it runs in, so that a test can
// list that folder and see exactly what the run left there. `environment` adds NAME=VALUE
// settings to the program's environment.
inline CliRun RunCli(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& workFolder, std::vector<std::string> environment = {}) {
    const fs::path outPath = fs::path(workFolder.string() + ".out");
    const fs::path errPath = fs::path(workFolder.string() + ".err");
    CliRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(workFolder.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        for (std::string& setting : environment) ::putenv(setting.data());
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    std::error_code ignored;
    fs::remove(outPath, ignored);
    fs::remove(errPath, ignored);
    return run;
}

// Empty when the two texts are the same bytes; else where they first part, line by line, so that a
// failure shows one line of each file and not two whole files.
inline std::string FirstDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected) return std::string();
    std::size_t begin = 0;
    long line = 1;
    while (true) {
        const std::size_t endA = actual.find('\n', begin);
        const std::size_t endE = expected.find('\n', begin);
        const std::string a = actual.substr(begin, endA == std::string::npos ? endA : endA - begin);
        const std::string e =
            expected.substr(begin, endE == std::string::npos ? endE : endE - begin);
        if (a != e || endA != endE || endA == std::string::npos)
            return "line " + std::to_string(line) + ": \"" + a + "\" where \"" + e +
                   "\" was expected (" + std::to_string(actual.size()) + " bytes, expected " +
                   std::to_string(expected.size()) + ")";
        begin = endA + 1;
        ++line;
    }
}

// Every file under a folder, by path relative to it, sorted.
inline std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quelvant::testing
