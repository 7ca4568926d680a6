/*
 * Formats single CSV cells; the callers write the separating commas and the line ends.
 */
#include "export/CsvCells.h"

#include <cmath>

#include "common/NumberText.h"

namespace quelvant {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote is written twice: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void AppendCsvNumber(std::string& row, double value) {
    // A non-finite value appends nothing, so the cell stays empty between its commas.
    if (std::isfinite(value)) row += ShortestText(value);
}

}  // namespace quelvant
