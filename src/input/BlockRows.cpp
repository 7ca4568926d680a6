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
}  // namespace Flag

// Rows are packed into blocks of this size (a larger row gets a block of its own).
constexpr std::size_t kChunkBytes = 64 * 1024;

void putUnsigned(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void putSigned(std::string& out, std::int64_t value) {
    putUnsigned(out,
                (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void putText(std::string& out, std::string_view text) {
    putUnsigned(out, text.size());
    out += text;
}

void putDouble(std::string& out, double value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof bytes);
}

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
    try {
        StrToInt(token);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool cellsEmpty(const BlockCells& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].empty()) return false;
    return true;
}

void pack(std::string& out, const BlockRow& row) {
    const bool contribution = row.RowKind == BlockRow::Kind::Contribution;
    const ContributionRow& pair = row.Pair;
    unsigned flags = static_cast<unsigned>(row.RowKind);
    if (contribution) {
        if (pair.Direction == Arrow::DeExcitation) flags |= Flag::kDeExcitation;
        if (!isOrbitalNumber(pair.FirstText) || !isOrbitalNumber(pair.SecondText))
            flags |= Flag::kText;
        if (pair.FirstText != row.Cells[BlockColumn::kFirstOrbital] ||
            pair.SecondText != row.Cells[BlockColumn::kSecondOrbital])
            flags |= Flag::kOwnPairTexts;
        if (pair.SecondOrbital) flags |= Flag::kSecondOrbital;
    }
    const bool noCells = cellsEmpty(row.Cells);
    if (noCells) flags |= Flag::kNoCells;

    out += static_cast<char>(flags);
    putSigned(out, row.Line);
    if (flags & Flag::kText) putText(out, row.Text);
    if (!noCells)
        for (std::size_t c = 0; c < row.Cells.size(); ++c) putText(out, row.Cells[c]);
    if (row.RowKind == BlockRow::Kind::State) {
        putDouble(out, row.State.EnergyEv);
        putDouble(out, row.State.WavelengthNm);
        putDouble(out, row.State.OscStrength);
    } else if (contribution) {
        putDouble(out, pair.Coefficient);
        putSigned(out, pair.FirstOrbital);
        if (pair.SecondOrbital) putSigned(out, *pair.SecondOrbital);
        if (flags & Flag::kOwnPairTexts) {
            putText(out, pair.FirstText);
            putText(out, pair.SecondText);
        }
    }
}

// Unpacks the row at `at`; returns where the next one starts.
const char* unpack(const char* at, BlockRowView& row) {
    Unpacker in{at};
    const auto flags = static_cast<unsigned char>(*in.at++);
    row = BlockRowView{};
    row.RowKind = static_cast<BlockRow::Kind>(flags & Flag::kKind);
    row.Line = static_cast<long>(in.takeSigned());
    row.KeptText = (flags & Flag::kText) != 0;
    if (row.KeptText) row.Text = in.takeText();
    if (!(flags & Flag::kNoCells))
        for (std::string_view& cell : row.Cells) cell = in.takeText();
    if (row.RowKind == BlockRow::Kind::State) {
        row.State.EnergyEv = in.takeDouble();
        row.State.WavelengthNm = in.takeDouble();
        row.State.OscStrength = in.takeDouble();
    } else if (row.RowKind == BlockRow::Kind::Contribution) {
        row.Direction = (flags & Flag::kDeExcitation) ? Arrow::DeExcitation : Arrow::Excitation;
        row.Coefficient = in.takeDouble();
        row.FirstOrbital = static_cast<int>(in.takeSigned());
        if (flags & Flag::kSecondOrbital) row.SecondOrbital = static_cast<int>(in.takeSigned());
        if (flags & Flag::kOwnPairTexts) {
            row.FirstText = in.takeText();
            row.SecondText = in.takeText();
        } else {
            row.FirstText = row.Cells[BlockColumn::kFirstOrbital];
            row.SecondText = row.Cells[BlockColumn::kSecondOrbital];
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
    scratch_.clear();
    pack(scratch_, row);
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < scratch_.size()) {
        chunks_.emplace_back().reserve(std::max(kChunkBytes, scratch_.size()));
    }
    std::string& chunk = chunks_.back();
    last_ = positionOf(chunks_.size() - 1, chunk.size());
    chunk += scratch_;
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
    const std::vector<std::string>& chunks = rows_->chunks_;
    while (chunk_ < chunks.size() && offset_ >= chunks[chunk_].size()) {
        ++chunk_;
        offset_ = 0;
    }
    if (chunk_ >= chunks.size()) return false;
    const std::string& chunk = chunks[chunk_];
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
