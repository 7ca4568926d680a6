// Reading a large Gaussian log: each pass on its own, the whole load, and `wc -l` (the command,
// and its plain memchr loop in-process) on the same file as the yardstick. Times are wall-clock,
// since the command runs in a child process.
//
// The log is built once per run in a temporary folder: the opening of a real log (everything
// before its excitation listing) repeated until the file reaches QUELVANT_LOG_MB megabytes
// (100 unless set), then the whole real log, so that its one listing comes last, as in a long
// optimisation job. The folder is removed at exit.
//
// ManyStatesLoad runs the batch program on a log of many states (ManyStatesLog.h) as a user runs
// it, `quelvant-cli -q --listing /dev/null LOG`, beside ManyStatesWc, `wc -l` on the same file,
// each a child process timed from start to exit. Their counters: ChildCpuMs, the child's user and
// system time, PeakMiB, its peak resident memory, and for the load BytesPerState, that peak less
// the listing's size, per state.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ManyStatesLog.h"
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

// A log of `states` states, written once per count into its own temporary folder.
class ManyStatesFile {
  public:
    explicit ManyStatesFile(int states) {
        folder_ = fs::temp_directory_path() / ("quelvant-manystates-" + std::to_string(::getpid()) +
                                               "-" + std::to_string(states));
        fs::create_directories(folder_);
        path_ = (folder_ / "many.log").string();
        listingBytes_ = bench::WriteManyStatesLog(QUELVANT_CORPUS, path_, states);
    }
    ~ManyStatesFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const std::string& path() const { return path_; }
    std::size_t listingBytes() const { return listingBytes_; }

  private:
    fs::path folder_;
    std::string path_;
    std::size_t listingBytes_ = 0;
};

const ManyStatesFile& manyStatesLog(int states) {
    static std::map<int, std::unique_ptr<ManyStatesFile>> logs;
    auto& log = logs[states];
    if (!log) log = std::make_unique<ManyStatesFile>(states);
    return *log;
}

// What a child process used, from its start to its exit.
struct ChildUse {
    bool ran = false;  // started and exited with status 0
    double peakBytes = 0;
    double cpuSeconds = 0;  // user and system
};

// Runs the command (its output to /dev/null) to its end.
ChildUse runChild(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ChildUse use;
    if (started != 0) return use;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return use;
    use.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    use.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    use.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return use;
}

// The counters of the child runs: its CPU time (ms, per run) and its peak memory.
void countChild(benchmark::State& state, const ChildUse& last, double cpuSeconds) {
    state.counters["ChildCpuMs"] =
        cpuSeconds * 1000 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["PeakMiB"] = last.peakBytes / (1024 * 1024);
}

void ManyStatesLoad(benchmark::State& state) {
    const int states = static_cast<int>(state.range(0));
    const ManyStatesFile& log = manyStatesLog(states);
    ChildUse use;
    double cpu = 0;
    for (auto _ : state) {
        use = runChild({QUELVANT_CLI, "-q", "--listing", "/dev/null", log.path()});
        if (!use.ran) state.SkipWithError("quelvant-cli failed");
        cpu += use.cpuSeconds;
    }
    countChild(state, use, cpu);
    state.counters["BytesPerState"] =
        (use.peakBytes - static_cast<double>(log.listingBytes())) / states;
}

void ManyStatesWc(benchmark::State& state) {
    const ManyStatesFile& log = manyStatesLog(static_cast<int>(state.range(0)));
    ChildUse use;
    double cpu = 0;
    for (auto _ : state) {
        use = runChild({"wc", "-l", log.path()});
        if (!use.ran) state.SkipWithError("wc -l failed");
        cpu += use.cpuSeconds;
    }
    countChild(state, use, cpu);
}

BENCHMARK(ManyStatesWc)
    ->ArgName("states")
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ManyStatesLoad)
    ->ArgName("states")
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WcCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LineCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListingPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholeLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
