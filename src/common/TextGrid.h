#pragma once

#include <string>
#include <vector>

namespace quelvant {

// A grid of text cells, row by row, as a window shows it in a string grid.
using TextRow = std::vector<std::string>;
using TextGrid = std::vector<TextRow>;

}  // namespace quelvant
