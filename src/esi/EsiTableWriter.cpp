#include "esi/EsiTableWriter.h"

#include <cmath>

#include "common/NumberText.h"

namespace quelvant {

namespace {

constexpr const char* kTitle = "Table S**. Oscilator Strengths Calculated by TD-DFT Calculations.";
constexpr const char* kFootnote = "aOscilator strength.";

// The contributions of state v; none when the records are of another data set or do not reach
// this state.
std::vector<EsiContribution> contributionsOf(const EsiRecords& records, int v) {
    if (!records.MatchesTable) return {};
    return StateContributions(records, v);
}

// A program's states are written at a Gaussian log's precision, wavelength to 2 decimals and f to
// 4, whatever the program prints (ORCA gives 1e7/cm unrounded and f to 9 decimals); a Gaussian
// log's own values are already so. The states of a wavelength/f table stay as typed.
double atDecimals(double value, int decimals, bool fromOutput) {
    if (!fromOutput) return value;
    const long double scale = decimals == 2 ? 100.0L : 10000.0L;
    return static_cast<double>(static_cast<long double>(RoundHalfEven(value * scale)) / scale);
}

}  // namespace

std::string EsiTableText(const ExcitationTable& table, const EsiRecords& records,
                         const EsiThresholds& thresholds, char decimalSeparator) {
    const auto text = [decimalSeparator](double x) { return FloatToStr(x, decimalSeparator); };
    std::string out;
    out += kTitle;
    out += "\r\n\r\n";
    out += "Excited State\tE (cm-1)\tl (nm)\tfa ( > " + thresholds.fLimitText +
           ")\tMajor contributions\t|CI coef| ( > " + thresholds.ciLimitText + ")\r\n";

    for (int v = 1; v <= table.StateCount; ++v) {
        const auto i = static_cast<std::size_t>(v);
        if (thresholds.fLimit >= table.OscStrength[i]) continue;
        if (thresholds.nmLimit >= table.WavelengthNm[i]) continue;
        const bool fromOutput = records.MatchesTable;
        out += std::to_string(v) + '\t' + std::to_string(RoundHalfEven(table.WavenumberCm[i])) +
               '\t' + text(atDecimals(table.WavelengthNm[i], 2, fromOutput)) + '\t' +
               text(atDecimals(table.OscStrength[i], 4, fromOutput)) + '\t';

        bool lineOpen = true;
        for (const EsiContribution& contribution : contributionsOf(records, v)) {
            const double coefficient = std::fabs(contribution.Coefficient);
            if (!(coefficient > thresholds.ciLimit)) continue;
            if (!lineOpen) out += "\t\t\t\t";
            out += contribution.Label + '\t' + text(coefficient) + "\r\n";
            lineOpen = false;
        }
        if (lineOpen) out += "\r\n";
    }

    out += "\r\n";
    out += kFootnote;
    out += "\r\n";
    return out;
}

}  // namespace quelvant
