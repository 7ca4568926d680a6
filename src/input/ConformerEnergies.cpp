/*
 * Scans a Gaussian or ORCA output once, line by line, for a conformer's electronic and Gibbs free
 * energies. Each marker line hands the rest of its text to numberAfter, which returns the first
 * word PlainNumber accepts or throws an Error quoting the line. The Gaussian SCF value is
 * remembered as each "SCF Done:" passes and captured whenever an excited-state line appears. The
 * last Gibbs line of either program wins. The two Sought functions name what was looked for.
 */
#include "input/ConformerEnergies.h"

#include <string_view>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

constexpr std::string_view kGaussianScf = " SCF Done:";
constexpr std::string_view kGaussianState = " Excited State ";
constexpr std::string_view kGaussianGibbs = " Sum of electronic and thermal Free Energies=";
constexpr std::string_view kOrcaFinal = "FINAL SINGLE POINT ENERGY";
constexpr std::string_view kOrcaGibbs = "Final Gibbs free energy";

Error noEnergy(std::string_view line, const LineReader& reader) {
    return Error(LineContext(reader.path(), reader.lineNumber(), line) +
                 "no energy can be read from this line");
}

// The first word after `from` in the line that reads as a number.
double numberAfter(std::string_view line, std::size_t from, const LineReader& reader) {
    std::string_view rest = line.substr(from);
    // Blanks, tabs and '=' are skipped before each word, so "Energies=   -1234.567890" yields
    // -1234.567890. Words that are not numbers are passed over.
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \t=");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find_first_of(" \t");
        const std::string_view word = rest.substr(0, end);
        if (const auto value = PlainNumber(word)) return *value;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end);
    }
    throw noEnergy(line, reader);
}

}  // namespace

ConformerEnergies ScanConformerEnergies(LineReader& reader) {
    ConformerEnergies energies;
    std::optional<double> lastScf;
    std::optional<double> scfAtListing;
    std::optional<double> orcaFinal;
    std::string_view line;
    while (reader.next(line)) {
        // Gaussian markers must begin the line, leading blank included. ORCA markers may stand
        // anywhere in it.
        if (line.starts_with(kGaussianScf)) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) throw noEnergy(line, reader);
            lastScf = numberAfter(line, equals + 1, reader);
        } else if (line.starts_with(kGaussianState)) {
            // A later excited-state line overwrites this capture. The value kept is therefore the
            // SCF energy seen before the last such line.
            scfAtListing = lastScf;
        } else if (line.starts_with(kGaussianGibbs)) {
            energies.Gibbs = numberAfter(line, kGaussianGibbs.size(), reader);
        } else if (const std::size_t at = line.find(kOrcaFinal); at != std::string_view::npos) {
            orcaFinal = numberAfter(line, at + kOrcaFinal.size(), reader);
        } else if (const std::size_t g = line.find(kOrcaGibbs); g != std::string_view::npos) {
            energies.Gibbs = numberAfter(line, g + kOrcaGibbs.size(), reader);
        }
    }
    // The SCF energy captured at the listing comes first, then the last SCF energy, then ORCA's
    // final energy. If none was found, the value stays empty.
    energies.Electronic = scfAtListing ? scfAtListing : lastScf ? lastScf : orcaFinal;
    return energies;
}

std::string ElectronicEnergySought() {
    return "an electronic energy (Gaussian's last \"SCF Done:\" before the excited states, or "
           "ORCA's \"FINAL SINGLE POINT ENERGY\")";
}

std::string GibbsEnergySought() {
    return "a Gibbs free energy (Gaussian's \"Sum of electronic and thermal Free Energies=\" or "
           "ORCA's \"Final Gibbs free energy\", printed by a frequency job)";
}

}  // namespace quelvant
