#pragma once

#include <string>
#include <string_view>

namespace quelvant {

// A field as CSV writes it: quoted when it holds a comma, a quote or a line break, quotes
// doubled inside.
std::string CsvField(std::string_view text);

// A number as the CSV files write it, the shortest text that reads back as the same double; an
// empty cell where the value is not finite (no wavelength at 0 eV, nothing measured there).
void AppendCsvNumber(std::string& row, double value);

}  // namespace quelvant
