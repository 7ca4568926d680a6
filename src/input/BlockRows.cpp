#include "input/BlockRows.h"

#include <cstring>
#include <stdexcept>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant {

namespace {

// A row is its flags, its line, then what its flags announce: the line text, the nine cells, the
// state values or the pair.
namespace Flag {
constexpr unsigned kKind = 0x03;  // BlockRow::Kind
constexpr unsigned kDeExcitation = 0x04;
constexpr unsigned kText = 0x08;
constexpr unsigned kOwnPairTexts = 0x10;  // the pair's orbital texts differ from its cells
constexpr unsigned kSecondOrbital = 0x20;
constexpr unsigned kNoCells = 0x40;  // all nine cells empty
// A plain pair (below) has its cells and texts alike and some cells, so that it takes these two
// bits for other news: its orbital numbers are those its texts give, and its coefficient is its
// text read as ShortDecimal reads it; neither is then kept besides the texts.
constexpr unsigned kNumbersInTexts = kOwnPairTexts;
constexpr unsigned kCoefficientInText = kNoCells;
// A pair row as a log prints it: its cells are its orbital texts, the arrow of its direction and
// the coefficient, nothing else; only the three texts are kept.
constexpr unsigned kPlainPair = 0x80;
}  // namespace Flag

// Rows are packed into blocks of this size (a larger row gets a block of its own); a listing that
// has filled kSmallChunks of them goes on in blocks of a huge page each. A block takes a row only
// where the most bytes the row can take fit (see packedBound).
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kSmallChunks = 16;
constexpr std::size_t kLargeChunkBytes = kHugePageBytes;

// The most bytes a number takes packed.
constexpr std::size_t kNumberBytes = 10;

constexpr std::string_view kArrowText[] = {"->", "<-"};

std::string_view arrowText(Arrow direction) {
    return kArrowText[direction == Arrow::DeExcitation ? 1 : 0];
}

// Writes a row into room known to be large enough.
struct Packer {
    char* at;

    void putUnsigned(std::uint64_t value) {
        while (value >= 0x80) {
            *at++ = static_cast<char>((value & 0x7f) | 0x80);
            value >>= 7;
        }
        *at++ = static_cast<char>(value);
    }
    void putSigned(std::int64_t value) {
        putUnsigned((static_cast<std::uint64_t>(value) << 1) ^
                    static_cast<std::uint64_t>(value >> 63));
    }
    void putText(std::string_view text) {
        putUnsigned(text.size());
        if (text.empty()) return;
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    void putDouble(double value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
};

// Reads what the put functions wrote, from a row that is known to be whole.
struct Unpacker {
    const char* at;

    std::uint64_t takeUnsigned() {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) return value;
        }
    }
    std::int64_t takeSigned() {
        const std::uint64_t z = takeUnsigned();
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }
    std::string_view takeText() {
        const auto size = static_cast<std::size_t>(takeUnsigned());
        const std::string_view text(at, size);
        at += size;
        return text;
    }
    double takeDouble() {
        double value = 0;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
};

// Whether a label can read the token as an orbital number (a whole number, optionally followed
// by the spin letter): only a row with a token that is none may need its line for a message.
bool isOrbitalNumber(std::string_view token) {
    if (!token.empty() && (token.back() == 'A' || token.back() == 'B')) token.remove_suffix(1);
    // A few digits are one at once; anything else is left to the reading itself.
    if (!token.empty() && token.size() <= 9 &&
        token.find_first_not_of("0123456789") == std::string_view::npos)
        return true;
    try {
        StrToInt(token);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool cellsEmpty(const std::array<std::string_view, BlockColumn::kCount>& cells) {
    for (const std::string_view cell : cells)
        if (!cell.empty()) return false;
    return true;
}

bool isPlainPair(const BlockRowView& row) {
    using namespace BlockColumn;
    const auto& cells = row.Cells;
    if (cells[kFirstOrbital] != row.FirstText || cells[kSecondOrbital] != row.SecondText ||
        cells[kArrow] != arrowText(row.Direction))
        return false;
    for (std::size_t c = kCoefficient + 1; c < kCount; ++c)
        if (!cells[c].empty()) return false;
    return true;
}

// The most bytes the row takes packed.
std::size_t packedBound(const BlockRowView& row) {
    std::size_t bound = 1 + 3 * kNumberBytes + 3 * sizeof(double) + row.Text.size() +
                        row.FirstText.size() + row.SecondText.size() + 3 * kNumberBytes;
    for (const std::string_view cell : row.Cells) bound += cell.size() + kNumberBytes;
    return bound;
}

// Whether the row keeps its line: a contribution with an orbital token a label may fail to read.
bool keepsText(const BlockRowView& row) {
    return row.RowKind == BlockRow::Kind::Contribution &&
           (!isOrbitalNumber(row.FirstText) || !isOrbitalNumber(row.SecondText));
}

// The number of an orbital token of digits with an optional spin letter ("104A"), as the log's
// plain pairs give them; nothing for another token.
std::optional<int> orbitalOfText(std::string_view token) {
    if (!token.empty() && (token.back() == 'A' || token.back() == 'B')) token.remove_suffix(1);
    if (token.empty() || token.size() > 9) return std::nullopt;
    int number = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool sameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Packs a plain pair's own fields after its flags and line.
void putPlainPair(Packer& put, unsigned flags, std::string_view first, std::string_view second,
                  std::string_view coefficientText, double coefficient, int firstOrbital,
                  std::optional<int> secondOrbital) {
    put.putText(first);
    put.putText(second);
    put.putText(coefficientText);
    if (!(flags & Flag::kCoefficientInText)) put.putDouble(coefficient);
    if (flags & Flag::kNumbersInTexts) return;
    put.putSigned(firstOrbital);
    if (secondOrbital) put.putSigned(*secondOrbital);
}

// Packs the row at `out`; returns where it ends.
char* pack(char* out, const BlockRowView& row, bool keepText) {
    const bool contribution = row.RowKind == BlockRow::Kind::Contribution;
    unsigned flags = static_cast<unsigned>(row.RowKind);
    if (keepText) flags |= Flag::kText;
    bool plain = false;
    if (contribution) {
        if (row.Direction == Arrow::DeExcitation) flags |= Flag::kDeExcitation;
        plain = isPlainPair(row);
        if (plain) {
            flags |= Flag::kPlainPair;
            if (row.SecondOrbital && orbitalOfText(row.FirstText) == row.FirstOrbital &&
                orbitalOfText(row.SecondText) == row.SecondOrbital)
                flags |= Flag::kNumbersInTexts;
            const std::optional<double> read = ShortDecimal(row.Cells[BlockColumn::kCoefficient]);
            if (read && sameDouble(*read, row.Coefficient)) flags |= Flag::kCoefficientInText;
        } else if (row.FirstText != row.Cells[BlockColumn::kFirstOrbital] ||
                   row.SecondText != row.Cells[BlockColumn::kSecondOrbital])
            flags |= Flag::kOwnPairTexts;
        if (row.SecondOrbital) flags |= Flag::kSecondOrbital;
    }
    const bool noCells = !plain && cellsEmpty(row.Cells);
    if (noCells) flags |= Flag::kNoCells;

    Packer put{out};
    *put.at++ = static_cast<char>(flags);
    put.putSigned(row.Line);
    if (flags & Flag::kText) put.putText(row.Text);
    if (plain) {
        putPlainPair(put, flags, row.FirstText, row.SecondText,
                     row.Cells[BlockColumn::kCoefficient], row.Coefficient, row.FirstOrbital,
                     row.SecondOrbital);
        return put.at;
    }
    if (!noCells) {
        for (const std::string_view cell : row.Cells) put.putText(cell);
    }
    if (row.RowKind == BlockRow::Kind::State) {
        put.putDouble(row.State.EnergyEv);
        put.putDouble(row.State.WavelengthNm);
        put.putDouble(row.State.OscStrength);
    } else if (contribution) {
        put.putDouble(row.Coefficient);
        put.putSigned(row.FirstOrbital);
        if (row.SecondOrbital) put.putSigned(*row.SecondOrbital);
        if (flags & Flag::kOwnPairTexts) {
            put.putText(row.FirstText);
            put.putText(row.SecondText);
        }
    }
    return put.at;
}

// A view of the row's own texts.
BlockRowView viewOf(const BlockRow& row) {
    BlockRowView view;
    view.RowKind = row.RowKind;
    view.Line = row.Line;
    view.Text = row.Text;
    for (std::size_t c = 0; c < view.Cells.size(); ++c) view.Cells[c] = row.Cells[c];
    view.State = row.State;
    view.FirstText = row.Pair.FirstText;
    view.SecondText = row.Pair.SecondText;
    view.FirstOrbital = row.Pair.FirstOrbital;
    view.SecondOrbital = row.Pair.SecondOrbital;
    view.Direction = row.Pair.Direction;
    view.Coefficient = row.Pair.Coefficient;
    return view;
}

// Unpacks the row at `at`; returns where the next one starts.
const char* unpack(const char* at, BlockRowView& row) {
    using namespace BlockColumn;
    Unpacker in{at};
    const auto flags = static_cast<unsigned char>(*in.at++);
    // Every field is written, each once: a cursor reads row after row into one view.
    row.RowKind = static_cast<BlockRow::Kind>(flags & Flag::kKind);
    row.Line = static_cast<long>(in.takeSigned());
    row.KeptText = (flags & Flag::kText) != 0;
    row.Text = row.KeptText ? in.takeText() : std::string_view();
    row.State = {};
    if (flags & Flag::kPlainPair) {
        // A contribution whose texts are its cells (see putPlainPair).
        row.Direction = (flags & Flag::kDeExcitation) ? Arrow::DeExcitation : Arrow::Excitation;
        row.FirstText = row.Cells[kFirstOrbital] = in.takeText();
        row.SecondText = row.Cells[kSecondOrbital] = in.takeText();
        row.Cells[kCoefficient] = in.takeText();
        row.Cells[kArrow] = arrowText(row.Direction);
        for (std::size_t c = kCoefficient + 1; c < kCount; ++c) row.Cells[c] = {};
        row.Coefficient = (flags & Flag::kCoefficientInText)
                              ? ShortDecimal(row.Cells[kCoefficient]).value_or(0)
                              : in.takeDouble();
        if (flags & Flag::kNumbersInTexts) {
            row.FirstOrbital = orbitalOfText(row.FirstText).value_or(0);
            row.SecondOrbital = orbitalOfText(row.SecondText);
        } else {
            row.FirstOrbital = static_cast<int>(in.takeSigned());
            row.SecondOrbital.reset();
            if (flags & Flag::kSecondOrbital) row.SecondOrbital = static_cast<int>(in.takeSigned());
        }
        return in.at;
    }
    const bool noCells = (flags & Flag::kNoCells) != 0;
    for (std::string_view& cell : row.Cells) cell = noCells ? std::string_view() : in.takeText();
    row.FirstText = {};
    row.SecondText = {};
    row.FirstOrbital = 0;
    row.SecondOrbital.reset();
    row.Direction = Arrow::Excitation;
    row.Coefficient = 0;
    if (row.RowKind == BlockRow::Kind::State) {
        row.State.EnergyEv = in.takeDouble();
        row.State.WavelengthNm = in.takeDouble();
        row.State.OscStrength = in.takeDouble();
    } else if (row.RowKind == BlockRow::Kind::Contribution) {
        if (flags & Flag::kDeExcitation) row.Direction = Arrow::DeExcitation;
        row.Coefficient = in.takeDouble();
        row.FirstOrbital = static_cast<int>(in.takeSigned());
        if (flags & Flag::kSecondOrbital) row.SecondOrbital = static_cast<int>(in.takeSigned());
        if (flags & Flag::kOwnPairTexts) {
            row.FirstText = in.takeText();
            row.SecondText = in.takeText();
        } else {
            row.FirstText = row.Cells[kFirstOrbital];
            row.SecondText = row.Cells[kSecondOrbital];
        }
    }
    return in.at;
}

constexpr BlockRows::Position positionOf(std::size_t chunk, std::size_t offset) {
    return (static_cast<BlockRows::Position>(chunk) << 32) | offset;
}

}  // namespace

BlockRow BlockRowView::toRow() const {
    BlockRow row;
    row.RowKind = RowKind;
    row.Line = Line;
    row.Text = Text;
    row.Cells = BlockCells(Cells);
    row.State = State;
    if (RowKind == BlockRow::Kind::Contribution) {
        row.Pair.FirstText = FirstText;
        row.Pair.SecondText = SecondText;
        row.Pair.FirstOrbital = FirstOrbital;
        row.Pair.SecondOrbital = SecondOrbital;
        row.Pair.Direction = Direction;
        row.Pair.Coefficient = Coefficient;
    }
    return row;
}

void BlockRows::push_back(const BlockRow& row) {
    push_back(viewOf(row));
}

BlockRows::Chunk& BlockRows::roomFor(std::size_t bytes) {
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < bytes) {
        const std::size_t room = chunks_.size() < kSmallChunks ? kChunkBytes : kLargeChunkBytes;
        chunks_.emplace_back().reserve(std::max(room, bytes));
    }
    return chunks_.back();
}

void BlockRows::push_back(const BlockRowView& row) {
    const std::size_t bound = packedBound(row);
    Chunk& chunk = roomFor(bound);
    const std::size_t at = chunk.size();
    const bool keepText = keepsText(row);
    // Within the capacity: neither moves nor writes the bytes.
    chunk.resize(at + bound);
    chunk.resize(static_cast<std::size_t>(pack(chunk.data() + at, row, keepText) - chunk.data()));
    last_ = positionOf(chunks_.size() - 1, at);
    if (row.RowKind == BlockRow::Kind::State) {
        spans_.push_back({last_, static_cast<std::uint32_t>(count_)});
    } else if (row.RowKind == BlockRow::Kind::Contribution && !spans_.empty()) {
        StateSpan& span = spans_.back();
        ++span.Contributions;
        span.HighestFirstOrbital = std::max(span.HighestFirstOrbital, row.FirstOrbital);
        span.KeptText = span.KeptText || keepText;
    }
    ++count_;
}

void BlockRows::pushPlainPair(long line, std::string_view first, std::string_view second,
                              Arrow direction, std::string_view coefficientText, double coefficient,
                              bool coefficientIsText, int firstOrbital, int secondOrbital) {
    // As pack does for the view of this row: flags, line, the plain pair's fields.
    const std::size_t bound = 1 + 5 * kNumberBytes + first.size() + second.size() +
                              coefficientText.size() + sizeof(double) + 2 * kNumberBytes;
    Chunk& chunk = roomFor(bound);
    const std::size_t at = chunk.size();
    unsigned flags = static_cast<unsigned>(BlockRow::Kind::Contribution) | Flag::kPlainPair |
                     Flag::kSecondOrbital | Flag::kNumbersInTexts;
    if (direction == Arrow::DeExcitation) flags |= Flag::kDeExcitation;
    if (coefficientIsText) flags |= Flag::kCoefficientInText;
    chunk.resize(at + bound);
    Packer put{chunk.data() + at};
    *put.at++ = static_cast<char>(flags);
    put.putSigned(line);
    putPlainPair(put, flags, first, second, coefficientText, coefficient, firstOrbital,
                 secondOrbital);
    chunk.resize(static_cast<std::size_t>(put.at - chunk.data()));
    last_ = positionOf(chunks_.size() - 1, at);
    if (!spans_.empty()) {
        StateSpan& span = spans_.back();
        ++span.Contributions;
        span.HighestFirstOrbital = std::max(span.HighestFirstOrbital, firstOrbital);
    }
    ++count_;
}

BlockRowView BlockRows::rowAt(Position at) const {
    BlockRowView row;
    unpack(chunks_.at(static_cast<std::size_t>(at >> 32)).data() + (at & 0xffffffffu), row);
    return row;
}

BlockRow BlockRows::operator[](std::size_t r) const {
    Cursor cursor(*this);
    BlockRowView row;
    for (std::size_t i = 0; i <= r; ++i) cursor.next(row);
    return row.toRow();
}

BlockRow BlockRows::at(std::size_t r) const {
    if (r >= count_) throw std::out_of_range("BlockRows::at");
    return (*this)[r];
}

BlockRow BlockRows::back() const {
    return rowAt(last_).toRow();
}

BlockRows::Cursor::Cursor(const BlockRows& rows, Position from)
    : rows_(&rows),
      chunk_(static_cast<std::size_t>(from >> 32)),
      offset_(static_cast<std::size_t>(from & 0xffffffffu)) {}

bool BlockRows::Cursor::next(BlockRowView& row) {
    const auto& chunks = rows_->chunks_;
    while (chunk_ < chunks.size() && offset_ >= chunks[chunk_].size()) {
        ++chunk_;
        offset_ = 0;
    }
    if (chunk_ >= chunks.size()) return false;
    const Chunk& chunk = chunks[chunk_];
    last_ = positionOf(chunk_, offset_);
    offset_ = static_cast<std::size_t>(unpack(chunk.data() + offset_, row) - chunk.data());
    return true;
}

BlockRows::const_iterator::const_iterator(const BlockRows& rows, std::size_t index)
    : cursor_(rows), index_(index), size_(rows.size()) {
    if (index_ == 0) read();
}

BlockRows::const_iterator& BlockRows::const_iterator::operator++() {
    ++index_;
    read();
    return *this;
}

void BlockRows::const_iterator::read() {
    BlockRowView view;
    if (index_ < size_ && cursor_.next(view)) row_ = view.toRow();
}

}  // namespace quelvant
