/*
 * Keeps the table as one tab- and LF-separated string plus the offset where each row starts.
 * addRow appends to both, while operator[] and grid() split rows back into cells only when asked.
 */
#include "common/TextTable.h"

#include <stdexcept>

namespace quelvant {

void TextTable::reserve(std::size_t rows, std::size_t bytes) {
    rowStart_.reserve(rows);
    text_.reserve(bytes);
}

void TextTable::addRow(std::initializer_list<std::string_view> cells) {
    const std::size_t start = text_.size();
    bool first = true;
    for (const std::string_view cell : cells) {
        if (cell.find_first_of("\t\r\n") != std::string_view::npos) {
            // Cuts off the cells of this row that were already appended, so a refused row leaves
            // the text and the row starts as they were.
            text_.resize(start);
            throw std::invalid_argument("a cell of a text table holds a tab or a line break");
        }
        if (!first) text_ += '\t';
        first = false;
        text_ += cell;
    }
    text_ += '\n';
    rowStart_.push_back(start);
}

TextRow TextTable::operator[](std::size_t r) const {
    // A row ends one byte past its line feed where the next row starts; the last row ends at the
    // end of the text. For a row that does not exist, at(r) below throws std::out_of_range.
    const std::size_t end = r + 1 < rowStart_.size() ? rowStart_[r + 1] : text_.size();
    // Without its line feed.
    const std::string_view row(text_.data() + rowStart_.at(r), end - rowStart_[r] - 1);
    TextRow cells;
    for (std::size_t from = 0;;) {
        const std::size_t tab = row.find('\t', from);
        // At the last cell, tab is npos and the substr takes the rest: "a\t\tb" gives "a", "",
        // "b", and a trailing tab gives an empty last cell.
        cells.emplace_back(row.substr(from, tab - from));
        if (tab == std::string_view::npos) return cells;
        from = tab + 1;
    }
}

TextGrid TextTable::grid() const {
    TextGrid rows;
    rows.reserve(size());
    for (std::size_t r = 0; r < size(); ++r) rows.push_back((*this)[r]);
    return rows;
}

}  // namespace quelvant
