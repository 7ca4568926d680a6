#include "esi/EsiTableWriter.h"

#include <cmath>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

constexpr const char* kTitle = "Table S**. Oscilator Strengths Calculated by TD-DFT Calculations.";
constexpr const char* kFootnote = "aOscilator strength.";
constexpr std::size_t kCoefficientColumn = 3;
constexpr std::size_t kLabelColumn = 5;

const std::string& cell(const TextGrid& grid, std::size_t row, std::size_t column) {
    static const std::string kEmpty;
    if (row >= grid.size() || column >= grid[row].size()) return kEmpty;
    return grid[row][column];
}

// Rows of the ESI data grid holding the contributions of state v; none when the records are of
// another data set or do not reach this state.
struct ContributionRows {
    std::size_t first = 0;
    std::size_t count = 0;
};

ContributionRows contributionRows(const EsiRecords& records, int v) {
    const auto index = static_cast<std::size_t>(v);
    if (!records.MatchesTable || index >= records.StateRow.size() ||
        index >= records.ContributionCount.size())
        return {};
    const int row = records.StateRow[index];
    const int count = records.ContributionCount[index];
    if (row < 0 || count <= 0) return {};
    return {static_cast<std::size_t>(row) + 1, static_cast<std::size_t>(count)};
}

// The coefficient cell is a token of the log, which writes the period in every locale.
double coefficientOf(const TextGrid& grid, std::size_t row, int state) {
    const std::string& text = cell(grid, row, kCoefficientColumn);
    try {
        return FileNumber(text);
    } catch (const Error& e) {
        throw Error("The CI coefficient of a contribution of state " + std::to_string(state) +
                    " (row " + std::to_string(row + 1) +
                    " of the imported excitation block) is not a number: " + e.what());
    }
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
        out += std::to_string(v) + '\t' + std::to_string(RoundHalfEven(table.WavenumberCm[i])) +
               '\t' + text(table.WavelengthNm[i]) + '\t' + text(table.OscStrength[i]) + '\t';

        bool lineOpen = true;
        const ContributionRows rows = contributionRows(records, v);
        for (std::size_t r = rows.first; r < rows.first + rows.count; ++r) {
            const double coefficient = std::fabs(coefficientOf(records.Grid, r, v));
            if (!(coefficient > thresholds.ciLimit)) continue;
            if (!lineOpen) out += "\t\t\t\t";
            out += cell(records.Grid, r, kLabelColumn) + '\t' + text(coefficient) + "\r\n";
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
