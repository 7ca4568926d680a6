/*
 * Collects where the rotatory-strength blocks of a Gaussian log start, then reads their rows
 * afterwards. Each log line goes to read. Outside a block, readOutside looks for the title and
 * unit line, which may be split over two lines, and switches to Header. The next line is then
 * taken as the column header: its R(velocity) or R(length) column, with the offset and number of
 * the line after it, is kept in pending_. listingStarts hands pending_ over to listing_.
 * Afterwards rows seeks the reader back to each kept start and reads the rows with readRows.
 */
#include "input/GaussianRotatoryBlocks.h"

#include <array>
#include <optional>

#include "common/Error.h"
#include "common/LineReader.h"
#include "common/NumberText.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kTitle = "Rotatory Strengths (R) in";
constexpr std::string_view kUnit = "cgs (10**-40 erg-esu-cm/Gauss)";
// The widest block row: state, three diagonal elements, R, and R(au) or E-M Angle.
constexpr std::size_t kMostWords = 8;

// Drops every trailing byte up to the space (tabs, carriage returns, other control bytes), so the
// ends_with tests below see the printed text.
std::string_view trimmedEnd(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.remove_suffix(1);
    return line;
}

// A cell that is not a number gives no value, so its row is skipped and its state gets no R
// instead of the read failing.
std::optional<double> numberOf(std::string_view text) {
    try {
        return FileNumber(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Digits only: a state number such as "12" passes, while "", "-1" or "1.0" do not.
bool isWholeNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The rows of a block from its first, up to the first line that is neither a row nor part of a
// tensor.
std::vector<RotatoryRow> readRows(LineReader& reader, std::uint64_t offset, long lineBefore,
                                  std::size_t column) {
    std::vector<RotatoryRow> rows;
    // The reader restarts at the line after the column header with its count set to the header's
    // line, so lineNumber() gives each row its own line in the file.
    reader.seek(offset, lineBefore);
    std::array<std::string_view, kMostWords> words;
    std::string_view line;
    bool inTensor = false;
    while (reader.next(line)) {
        const std::size_t count = SplitWords(Trim(line), words);
        // count > column makes sure the R column exists in this line; a first word that is a whole
        // number marks a state row.
        if (count > column && isWholeNumber(words[0])) {
            inTensor = false;
            if (const auto r = numberOf(words[column]))
                rows.push_back({std::string(words[0]), *r, reader.lineNumber()});
            continue;
        }
        // A tensor heading line starts a run of tensor rows that are skipped.
        if (line.find("tensor") != std::string_view::npos) {
            inTensor = true;
            continue;
        }
        // Tensor rows start with a whole number but are too short to reach the R column; they are
        // passed over only after a tensor heading.
        if (inTensor && count > 0 && isWholeNumber(words[0])) continue;
        // Any other line ends the block, a blank one (count 0) included.
        break;
    }
    return rows;
}

}  // namespace

void GaussianRotatoryBlocks::read(std::string_view line, const LineReader& reader) {
    // Outside a block a line costs a few tests, not the splitting into words.
    if (part_ == Part::None) {
        readOutside(line);
        return;
    }
    // The Header part lasts one line: whether or not that line is a column header, the next line
    // is outside a block again.
    part_ = Part::None;
    std::array<std::string_view, kMostWords> words;
    const std::size_t count = SplitWords(Trim(line), words);
    if (count <= 1 || words[0] != "state") return;
    for (std::size_t c = 1; c < count; ++c) {
        const bool velocity = words[c] == "R(velocity)";
        // The first R column found sets the gauge. nextOffset and lineNumber are the pair that
        // readRows later passes to seek, so reading restarts at the first row.
        if (!velocity && words[c] != "R(length)") continue;
        (velocity ? pending_.Velocity : pending_.Length) =
            RowsAt{reader.nextOffset(), reader.lineNumber(), c};
        return;
    }
}

void GaussianRotatoryBlocks::readOutside(std::string_view line) {
    // Cheap tests first: this runs on every line of the log.
    const std::string_view text = trimmedEnd(line);
    // titleEnded_ holds for one line only: it is read, then cleared before this line can set it
    // again.
    const bool titleEnded = titleEnded_;
    titleEnded_ = false;
    if (text.empty()) return;
    // The last character picks the one test worth running: "in" ends the title, ")" ends the unit.
    if (text.back() == 'n') {
        titleEnded_ = text.ends_with(kTitle);
    } else if (text.back() == ')' && text.ends_with(kUnit)) {
        // The unit line opens a block when the title stands on the same line, or (Gaussian 03)
        // ended the line before.
        if (titleEnded || text.find(kTitle) != std::string_view::npos) part_ = Part::Header;
    }
}

void GaussianRotatoryBlocks::listingStarts() {
    listing_ = pending_;
    pending_ = {};
    listingStarted_ = true;
    part_ = Part::None;
}

RotatoryRows GaussianRotatoryBlocks::rows(LineReader& reader) const {
    // With no listing start seen, the blocks read so far are the ones that count.
    const Blocks& blocks = listingStarted_ ? listing_ : pending_;
    RotatoryRows rows;
    if (const auto& at = blocks.Velocity)
        rows.Velocity = readRows(reader, at->Offset, at->LineBefore, at->Column);
    if (const auto& at = blocks.Length)
        rows.Length = readRows(reader, at->Offset, at->LineBefore, at->Column);
    return rows;
}

}  // namespace quelvant
