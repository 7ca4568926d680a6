// Reading a large Gaussian log: each pass on its own, the whole load, and `wc -l` (the command,
// and its plain memchr loop in-process) on the same file as the yardstick. Times are wall-clock,
// since the command runs in a child process.
//
// The log is built once per run in a temporary folder: the opening of a real log (everything
// before its excitation listing) repeated until the file reaches QUELVANT_LOG_MB megabytes
// (100 unless set), then the whole real log, so that its one listing comes last, as in a long
// optimisation job. The folder is removed at exit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/LineReader.h"
#include "input/GaussianLogReader.h"
#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"

namespace {

namespace fs = std::filesystem;
using namespace quelvant;

class BigLog {
  public:
    BigLog() {
        const char* size = std::getenv("QUELVANT_LOG_MB");
        const long megabytes = size ? std::atol(size) : 100;
        folder_ = fs::temp_directory_path() / ("quelvant-logload-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "big.log").string();

        const std::string source =
            std::string(QUELVANT_CORPUS) + "/cclib__basicGaussian09__dvb_td.out";
        std::ifstream in(source, std::ios::binary);
        if (!in) throw std::runtime_error("benchmark needs " + source);
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string log = whole.str();
        const std::string opening =
            log.substr(0, log.find(" Excitation energies and oscillator strengths:"));

        std::ofstream out(path_, std::ios::binary);
        const auto target = static_cast<std::uintmax_t>(megabytes) * 1024 * 1024;
        std::uintmax_t written = 0;
        while (written < target) {
            out << opening;
            written += opening.size();
        }
        out << log;
        out.close();
        bytes_ = static_cast<std::int64_t>(fs::file_size(path_));
    }
    ~BigLog() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    const std::string& path() const { return path_; }
    const fs::path& folder() const { return folder_; }
    std::int64_t bytes() const { return bytes_; }

  private:
    fs::path folder_;
    std::string path_;
    std::int64_t bytes_ = 0;
};

const BigLog& bigLog() {
    static const BigLog log;
    return log;
}

void LineCount(benchmark::State& state) {
    const BigLog& log = bigLog();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        std::FILE* file = std::fopen(log.path().c_str(), "rb");
        long lines = 0;
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            const char* p = buffer.data();
            const char* end = p + got;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p)))) {
                ++lines;
                ++p;
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * log.bytes());
}

// The `wc -l` command itself on the same file, process start included (about a millisecond).
void WcCommand(benchmark::State& state) {
    const BigLog& log = bigLog();
    const std::string command = "wc -l '" + log.path() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("wc -l failed");
    state.SetBytesProcessed(state.iterations() * log.bytes());
}

void ScanPass(benchmark::State& state) {
    const BigLog& log = bigLog();
    for (auto _ : state) benchmark::DoNotOptimize(ScanGaussianLog(log.path()));
    state.SetBytesProcessed(state.iterations() * log.bytes());
}

// The second pass: back to the last listing and through it, state lines and block rows.
void ListingPass(benchmark::State& state) {
    const BigLog& log = bigLog();
    LineReader reader(log.path());
    const LogScan scan = ScanGaussianLog(reader);
    for (auto _ : state) benchmark::DoNotOptimize(ReadListing(reader, scan));
    state.SetBytesProcessed(state.iterations() * log.bytes());
}

// The whole command after its dialog, with nothing to show and no picture.
void WholeLoad(benchmark::State& state) {
    const BigLog& log = bigLog();
    for (auto _ : state) {
        PlainFields fields(StartingTexts('.'));
        PlainPrompter prompter;
        Host host{fields, prompter, nullptr, nullptr};
        Session session;
        session.Folders.StartDir = log.folder().string();
        LoadProgramOutput(session, host, log.path());
        if (session.Table.StateCount != 5) state.SkipWithError("wrong state count");
    }
    state.SetBytesProcessed(state.iterations() * log.bytes());
}

BENCHMARK(WcCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LineCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListingPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholeLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
