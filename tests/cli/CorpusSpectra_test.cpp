// The spectrum files of real logs, written by quelvant-cli at three settings, against digests
// recorded from an earlier build (tests/data/corpus_spectra.sha256): a change to how the spectrum
// is computed must leave every file byte for byte as it was, except values below the smallest
// normal double (2.2e-308), where the last bits of a band's far tail may differ. Each file has two
// digests: of its bytes, and of its bytes with every such tiny value replaced by one mark.
// QUELVANT_RECORD_SPECTRA=1 writes the table instead of comparing (only to renew it on purpose).

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProcess.h"
#include "support/Sha256.h"

namespace quelvant::test {
namespace {

namespace fs = std::filesystem;
using quelvant::testing::CliRun;
using quelvant::testing::RunCli;

const fs::path kTable = fs::path(QUELVANT_TEST_DATA) / "corpus_spectra.sha256";

// The corpus logs that load (the others are refused by design or wait for the reader).
const std::vector<std::string> kLogs{
    "cclib-data__Gaussian09__534.out",
    "cclib__basicGaussian09__CO_TD_delta.log",
    "cclib__basicGaussian09__dvb_td.out",
    "cclib__basicGaussian16__dvb_td.out",
    "cclib__basicGaussian16__water_cis.log",
    "cclib-data__Gaussian09__benzene_excited_states_optimization_issue889.log",
    "chemsmart__tddft__tddft_r1s50_gas_radical_anion.log",
    "molextract__test_files__b-carotene.log",
};

struct Setting {
    const char* name;
    std::vector<std::string> options;
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

// Every value field below the smallest normal double in magnitude (zero included) becomes "tiny";
// the grid column and the rest of the line stay as they are.
std::string MaskTinyValues(const std::string& text) {
    std::string masked;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        const std::size_t close = line.find_first_of("\r\n", tab == std::string::npos ? 0 : tab);
        if (tab != std::string::npos) {
            const std::string value = line.substr(tab + 1, close - tab - 1);
            if (std::fabs(std::strtod(value.c_str(), nullptr)) < DBL_MIN) {
                masked += line.substr(0, tab + 1) + "tiny" + line.substr(close);
                at = end;
                continue;
            }
        }
        masked += line;
        at = end;
    }
    return masked;
}

// "setting file" -> "bytes-digest masked-digest"
std::map<std::string, std::string> ReadTable() {
    std::map<std::string, std::string> table;
    std::istringstream in(ReadBytes(kTable));
    std::string setting, file, exact, masked;
    while (in >> setting >> file >> exact >> masked)
        table[setting + " " + file] = exact + " " + masked;
    return table;
}

class CorpusSpectra : public ::testing::TestWithParam<Setting> {};

TEST_P(CorpusSpectra, StayByteForByteAboveTheSmallestNormalDouble) {
    const Setting& s = GetParam();
    const fs::path corpus(QUELVANT_CORPUS);
    ASSERT_TRUE(fs::exists(corpus)) << "the corpus folder " << corpus
                                    << " is missing; these spectra are computed from its logs";
    TempFolder work;
    fs::create_directory(work / "out");
    std::vector<std::string> args = s.options;
    args.insert(args.end(), {"-q", "--energy", "out/", "--wavelength", "out/"});
    for (const std::string& log : kLogs) args.push_back((corpus / log).string());
    const CliRun run = RunCli(QUELVANT_CLI, args, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const bool record = std::getenv("QUELVANT_RECORD_SPECTRA") != nullptr;
    const std::map<std::string, std::string> table = ReadTable();
    std::string recorded;
    for (const std::string& log : kLogs)
        for (const char* kind : {"_energy.txt", "_wavelength.txt"}) {
            const std::string name = fs::path(log).stem().string() + kind;
            const std::string bytes = ReadBytes(work / "out" / name);
            ASSERT_FALSE(bytes.empty()) << name << " was not written";
            const std::string exact = Sha256Hex(bytes);
            const std::string masked = Sha256Hex(MaskTinyValues(bytes));
            if (record) {
                recorded += std::string(s.name) + " " + name + " " + exact + " " + masked + "\n";
                continue;
            }
            const auto found = table.find(std::string(s.name) + " " + name);
            ASSERT_NE(found, table.end()) << name << " at " << s.name << " is not in " << kTable;
            const std::string expectedMasked = found->second.substr(found->second.find(' ') + 1);
            if (found->second.substr(0, exact.size()) == exact) continue;
            EXPECT_EQ(masked, expectedMasked)
                << name << " at " << s.name
                << " changed in a value of 2.2e-308 or more, or outside the values";
        }
    if (record) {
        std::string others;
        for (const auto& [key, digests] : table)
            if (key.rfind(std::string(s.name) + " ", 0) != 0) others += key + " " + digests + "\n";
        WriteBytes(kTable, others + recorded);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, CorpusSpectra,
                         ::testing::Values(Setting{"defaults", {}},
                                           Setting{"points2000_sigma0.1",
                                                   {"--points", "2000", "--sigma", "0.1"}},
                                           Setting{"points10000_sigma0.05_150-600nm",
                                                   {"--points", "10000", "--sigma", "0.05",
                                                    "--left-nm", "150", "--right-nm", "600"}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace quelvant::test
