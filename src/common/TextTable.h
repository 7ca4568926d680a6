#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextGrid.h"

namespace quelvant {

// A grid of text cells kept as the text a file of it holds: cells separated by a tab, each row
// ended by a line feed. A listing of many thousand rows is then one string, written out as it
// stands, instead of a string per cell and a vector per row. Cells hold no tab and no line break.
class TextTable {
  public:
    // Room for `rows` rows of `bytes` bytes in all, so that adding them moves nothing.
    void reserve(std::size_t rows, std::size_t bytes);
    // Adds a row of these cells; a cell holding a tab or a line break is a std::invalid_argument.
    void addRow(std::initializer_list<std::string_view> cells);

    std::size_t size() const { return rowStart_.size(); }
    bool empty() const { return rowStart_.empty(); }
    // The cells of row r (a row added without cells reads as one empty cell).
    TextRow operator[](std::size_t r) const;
    // Every row, as a window's string grid takes them.
    TextGrid grid() const;
    // The rows as a file holds them: tab-separated cells, a line feed after every row.
    const std::string& text() const { return text_; }

    bool operator==(const TextTable&) const = default;

  private:
    std::string text_;
    std::vector<std::size_t> rowStart_;  // where each row starts in text_
};

}  // namespace quelvant
