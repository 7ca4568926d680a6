/*
 * Keeps all cells in one string, and end_[c] marks where cell c ends. Cell c runs from the end of
 * cell c-1 (or 0) to end_[c]. set splices the string and shifts every later end by the same
 * amount.
 */
#include "input/BlockCells.h"

namespace quelvant {

BlockCells::BlockCells(std::initializer_list<std::string_view> cells) {
    std::size_t c = 0;
    // Cells beyond the list stay empty, because set moves every later end along with the cell it
    // sets.
    for (const std::string_view cell : cells) set(c++, cell);
}

BlockCells::BlockCells(const std::array<std::string_view, BlockColumn::kCount>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        text_ += cells[c];
        end_[c] = static_cast<std::uint32_t>(text_.size());
    }
}

std::string_view BlockCells::operator[](std::size_t c) const {
    // For example, cells "ab", "" and "cd" give ends 2, 2 and 4, so cell 2 is bytes 2 to 4.
    const std::uint32_t from = c == 0 ? 0 : end_[c - 1];
    return std::string_view(text_).substr(from, end_[c] - from);
}

void BlockCells::set(std::size_t c, std::string_view value) {
    const std::uint32_t from = c == 0 ? 0 : end_[c - 1];
    const std::uint32_t to = end_[c];
    // Built anew, so that a value read from these very cells stays valid while it is copied.
    std::string text;
    text.reserve(text_.size() - (to - from) + value.size());
    text.append(text_, 0, from).append(value).append(text_, to);
    // grown is negative when the new value is shorter, and adding it keeps the lengths of later
    // cells.
    const auto grown = static_cast<std::int64_t>(value.size()) - (to - from);
    for (std::size_t k = c; k < end_.size(); ++k)
        end_[k] = static_cast<std::uint32_t>(end_[k] + grown);
    text_.swap(text);
}

}  // namespace quelvant
