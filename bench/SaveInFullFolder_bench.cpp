// Saving into a crowded folder: 2000 saves (the outputs of a screening run) into a folder that
// already holds 0 or 50 000 other files. A save looks only for its own target's leftover names,
// so the two should cost the same; the full folder's time is expected within 1.5 times the
// empty one's.
//
// Each case builds its folder once in the temporary directory and removes it at the end; the
// saves replace the same 2000 files on every iteration after the first.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSaves = 2000;

class CrowdedFolder {
  public:
    explicit CrowdedFolder(std::int64_t others)
        : path_(fs::temp_directory_path() /
                ("quelvant-crowded-" + std::to_string(::getpid()) + "-" + std::to_string(others))) {
        fs::create_directories(path_);
        for (std::int64_t i = 0; i < others; ++i)
            std::ofstream(path_ / ("other" + std::to_string(i) + ".log")) << "x\n";
    }
    ~CrowdedFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    CrowdedFolder(const CrowdedFolder&) = delete;
    CrowdedFolder& operator=(const CrowdedFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void BM_TwoThousandSaves(benchmark::State& state) {
    const CrowdedFolder folder(state.range(0));
    const std::string text(2048, 's');
    for (auto _ : state)
        for (int i = 0; i < kSaves; ++i)
            quelvant::WriteFileAtomically(
                (folder.path() / ("mol" + std::to_string(i) + "_energy.txt")).string(), text);
    state.counters["saves/s"] =
        benchmark::Counter(static_cast<double>(kSaves) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoThousandSaves)
    ->ArgName("others")
    ->Arg(0)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
