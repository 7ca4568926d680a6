#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/HugePageAllocator.h"
#include "input/ExcitationBlock.h"

namespace quelvant {

// A row as BlockRows holds it: the texts are views into the rows, valid while they live.
struct BlockRowView {
    BlockRow::Kind RowKind = BlockRow::Kind::Other;
    long Line = 0;
    // The line text, kept only by a contribution row with an orbital token that is no whole
    // number (which a label naming orbitals from the HOMO cannot read); empty elsewhere.
    bool KeptText = false;
    std::string_view Text;
    std::array<std::string_view, BlockColumn::kCount> Cells{};
    StateRow State;  // of a state row
    // Of a contribution row.
    std::string_view FirstText;
    std::string_view SecondText;
    int FirstOrbital = 0;
    std::optional<int> SecondOrbital;
    Arrow Direction = Arrow::Excitation;
    double Coefficient = 0;

    BlockRow toRow() const;
};

// The rows of a block in file order, packed: each row takes its texts' bytes and a few bytes
// besides, in blocks of memory that never move, so that a listing of many thousand states holds
// about as many bytes as its lines and grows without copying what it holds. A row keeps its line
// text only where a message may quote it (BlockRow::Text); its state values or its pair only
// as its kind has them.
class BlockRows {
  public:
    // Where a row starts; a cursor gives it for the row it read.
    using Position = std::uint64_t;

    // Reads the rows one after the other from a position (the first row by default).
    class Cursor {
      public:
        explicit Cursor(const BlockRows& rows, Position from = 0);
        // The next row; false after the last.
        bool next(BlockRowView& row);
        // Where the row that next() gave last starts.
        Position position() const { return last_; }

      private:
        const BlockRows* rows_;
        std::size_t chunk_;
        std::size_t offset_;
        Position last_ = 0;
    };

    // Walks the rows as BlockRow values.
    class const_iterator {
      public:
        using value_type = BlockRow;
        using difference_type = std::ptrdiff_t;
        using reference = const BlockRow&;
        using pointer = const BlockRow*;
        using iterator_category = std::input_iterator_tag;

        const_iterator(const BlockRows& rows, std::size_t index);
        const BlockRow& operator*() const { return row_; }
        const BlockRow* operator->() const { return &row_; }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

      private:
        Cursor cursor_;
        std::size_t index_;
        std::size_t size_;
        BlockRow row_;
        void read();
    };

    // What the ESI records take of each state row, gathered as the rows are added, so that they
    // need not walk every row again: the contribution rows are those between a state row and the
    // next one (contribution rows before the first state row belong to no state).
    struct StateSpan {
        Position At = 0;              // where the state row starts
        std::uint32_t Row = 0;        // its index among all rows
        int Contributions = 0;        // contribution rows up to the next state row
        int HighestFirstOrbital = 0;  // their highest FirstOrbital, not below 0
        bool KeptText = false;        // one of them kept its line (BlockRowView::KeptText)

        bool operator==(const StateSpan&) const = default;
    };

    // Room for the spans of this many state rows (a reader that counted them first).
    void reserveStates(std::size_t states) { spans_.reserve(states); }
    void push_back(const BlockRow& row);
    // The same from views (KeptText is decided here, whatever the view says).
    void push_back(const BlockRowView& row);
    // The same for the contribution row of a pair line of the common form, "35 -> 36   0.70123":
    // orbital texts of digits with an optional spin letter and the numbers they give, the arrow's
    // direction and the coefficient's text and value; `coefficientIsText` when ShortDecimal read
    // the value from that text (the reader has just tried it: the row does not try again).
    // Quicker than making the view, and the same rows.
    void pushPlainPair(long line, std::string_view first, std::string_view second, Arrow direction,
                       std::string_view coefficientText, double coefficient, bool coefficientIsText,
                       int firstOrbital, int secondOrbital);

    std::size_t size() const { return count_; }
    // One span per state row, in file order.
    const std::vector<StateSpan>& stateSpans() const { return spans_; }
    bool empty() const { return count_ == 0; }
    BlockRowView rowAt(Position at) const;
    // Row r, found by walking from the first: for the few rows a test or a message looks at.
    BlockRow operator[](std::size_t r) const;
    BlockRow at(std::size_t r) const;
    BlockRow back() const;
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, count_); }

    // The same rows, packed alike.
    bool operator==(const BlockRows& other) const {
        return count_ == other.count_ && chunks_ == other.chunks_;
    }

  private:
    // A long listing's blocks are huge-paged (see HugePageAllocator).
    // A row is packed straight into the room after the last one (which the allocator leaves
    // unwritten until then).
    using Chunk = std::vector<char, HugePageAllocator<char>>;
    std::vector<Chunk> chunks_;
    std::size_t count_ = 0;
    Position last_ = 0;
    std::vector<StateSpan> spans_;

    // The last block, with room for a row of this many bytes at most after what it holds.
    Chunk& roomFor(std::size_t bytes);
};

}  // namespace quelvant
