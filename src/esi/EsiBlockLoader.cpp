#include "esi/EsiBlockLoader.h"

#include <algorithm>
#include <cstddef>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "esi/TransitionLabel.h"
#include "input/GaussianLogReader.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::size_t kEnergy = 4;
constexpr std::size_t kWavelength = 6;
constexpr std::size_t kOscStrength = 8;
constexpr std::size_t kFirstOrbital = 0;
constexpr std::size_t kArrow = 1;
constexpr std::size_t kSecondOrbital = 2;
constexpr std::size_t kCoefficient = 3;
constexpr std::size_t kLabel = 5;

// Said with a bad orbital: the listing may be of another kind (EOM-CCSD amplitude tables).
constexpr const char* kPairShape =
    "; a contribution line gives two orbitals and a coefficient, as in \"35 -> 36   0.70\"";

TextRow emptyRow() {
    return TextRow(EsiRecords::kColumns);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "104A ->108A", "147 ->150", "35 <- 37": an orbital number, an optional spin letter, optional
// blanks, an arrow.
bool startsWithOrbitalArrow(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == 0) return false;
    if (i < text.size() && (text[i] == 'A' || text[i] == 'B')) ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string_view rest = text.substr(i);
    return rest.starts_with("->") || rest.starts_with("<-");
}

// Reads the numbers of the rows and says where a bad one came from.
class RowReader {
  public:
    RowReader(const EsiBlockRows& rows, const std::string& path) : rows_(rows), path_(path) {}

    [[noreturn]] void fail(std::size_t row, const std::string& what) const {
        throw Error(LineContext(path_, rows_.LineNumber[row], rows_.LineText[row]) + what);
    }

    double number(std::size_t row, const std::string& text, const char* what) const {
        try {
            return FileNumber(text);
        } catch (const Error& e) {
            fail(row, std::string("the ") + what + " " + e.what());
        }
    }

    // An orbital token without its spin letter.
    int orbital(std::size_t row, std::string_view token) const {
        if (!token.empty() && (token.back() == 'A' || token.back() == 'B')) token.remove_suffix(1);
        try {
            return StrToInt(token);
        } catch (const Error& e) {
            fail(row, std::string("the orbital number ") + e.what() + kPairShape);
        }
    }

    std::optional<std::string> label(std::size_t row, int style, int homo) const {
        const TextRow& cells = rows_.Grid[row];
        try {
            return TransitionLabel(style, cells[kFirstOrbital], cells[kSecondOrbital], homo);
        } catch (const Error& e) {
            fail(row, std::string("the orbital number ") + e.what() + kPairShape);
        }
    }

  private:
    const EsiBlockRows& rows_;
    const std::string& path_;
};

}  // namespace

bool IsRetainedBlockLine(std::string_view line) {
    if (IsStateLine(line) || line.starts_with("     ")) return true;
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || startsWithOrbitalArrow(trimmed);
}

EsiBlockRows ReadEsiBlockRows(const std::string& path, long firstLine, long lastLine) {
    EsiBlockRows rows;
    if (firstLine > 0 && lastLine >= firstLine) {
        LineReader reader(path);
        Tokens tokens;
        std::string_view line;
        while (reader.lineNumber() < lastLine && reader.next(line)) {
            if (reader.lineNumber() < firstLine || !IsRetainedBlockLine(line)) continue;
            const std::string_view trimmed = Trim(line);
            SplitLine(trimmed, tokens);
            TextRow row;
            row.reserve(EsiRecords::kColumns);
            for (int i = 1; i <= EsiRecords::kColumns; ++i) row.push_back(tokens[i]);
            rows.Grid.push_back(std::move(row));
            rows.LineNumber.push_back(reader.lineNumber());
            rows.LineText.emplace_back(trimmed);
        }
    }
    if (rows.Grid.empty()) {
        // The data grid never has fewer than one row.
        rows.Grid.push_back(emptyRow());
        rows.LineNumber.push_back(0);
        rows.LineText.emplace_back();
    }
    return rows;
}

EsiBlock BuildEsiRecords(EsiBlockRows rows, const std::string& path, ExcitationTable& table,
                         int style) {
    EsiBlock block;
    EsiRecords& records = block.Records;
    const RowReader reader(rows, path);
    TextGrid& grid = rows.Grid;
    const std::size_t rowCount = grid.size();
    const int states = table.StateCount;
    records.StateRow.assign(static_cast<std::size_t>(states) + 10, 0);
    records.ContributionCount.assign(static_cast<std::size_t>(states) + 10, 0);

    const auto isStateRow = [&grid](std::size_t r) { return Trim(grid[r][0]) == "Excited"; };

    // State rows are matched to states by order; surplus rows have no state to belong to.
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (!isStateRow(r)) continue;
        ++block.StateRowsFound;
        if (block.StateRowsFound <= states)
            records.StateRow[static_cast<std::size_t>(block.StateRowsFound)] = static_cast<int>(r);
    }
    // States beyond the rows found keep the values the log's state lines gave them.
    const int matched = std::min(states, block.StateRowsFound);

    // A state's contributions end at a blank row or at the next state's row.
    std::vector<std::size_t> contributionRows;
    for (int v = 1; v <= matched; ++v) {
        const auto first =
            static_cast<std::size_t>(records.StateRow[static_cast<std::size_t>(v)]) + 1;
        std::size_t r = first;
        while (r < rowCount && !Trim(grid[r][0]).empty() && !isStateRow(r)) {
            contributionRows.push_back(r);
            ++r;
        }
        records.ContributionCount[static_cast<std::size_t>(v)] = static_cast<int>(r - first);
    }

    // "147 ->150" splits into "->" and "150", and the coefficient moves to its own column.
    for (const std::size_t r : contributionRows) {
        TextRow& cells = grid[r];
        const std::string arrow(Trim(cells[kArrow]));
        if (arrow.size() <= 2) continue;
        cells[kCoefficient] = cells[kSecondOrbital];
        cells[kSecondOrbital] = arrow.substr(2);
        cells[kArrow] = arrow.substr(0, 2);
    }

    // The HOMO is taken as the highest orbital any excitation starts from, whatever its weight.
    for (const std::size_t r : contributionRows)
        block.Homo = std::max(block.Homo, reader.orbital(r, grid[r][kFirstOrbital]));

    for (const std::size_t r : contributionRows) {
        auto label = reader.label(r, style, block.Homo);
        if (label) grid[r][kLabel] = std::move(*label);
    }

    for (int v = 1; v <= matched; ++v) {
        const auto i = static_cast<std::size_t>(v);
        const auto r = static_cast<std::size_t>(records.StateRow[i]);
        const TextRow& cells = grid[r];
        const double nm = reader.number(r, cells[kWavelength], "wavelength");
        if (nm == 0) reader.fail(r, "the wavelength is 0 nm, which has no wavenumber");
        const std::string f(Trim(cells[kOscStrength]));
        const double osc =
            reader.number(r, f.size() > 2 ? f.substr(2) : std::string(), "oscillator strength");
        const double ev = reader.number(r, cells[kEnergy], "excitation energy");
        table.WavelengthNm[i] = nm;
        table.WavenumberCm[i] = static_cast<double>(1e7L / nm);
        table.OscStrength[i] = osc;
        table.EnergyEv[i] = ev;
    }

    records.Grid = std::move(grid);
    return block;
}

EsiBlock LoadEsiBlock(const std::string& path, long blockStartLine, long blockEndLine,
                      ExcitationTable& table, int style) {
    return BuildEsiRecords(ReadEsiBlockRows(path, blockStartLine, blockEndLine), path, table,
                           style);
}

}  // namespace quelvant
