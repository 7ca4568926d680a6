#include "input/GaussianRotatoryBlocks.h"

#include <array>
#include <optional>

#include "common/Error.h"
#include "common/NumberText.h"
#include "input/LineSplitter.h"

namespace quelvant {

namespace {

constexpr std::string_view kTitle = "Rotatory Strengths (R) in";
constexpr std::string_view kUnit = "cgs (10**-40 erg-esu-cm/Gauss)";
// The widest block row: state, three diagonal elements, R, and R(au) or E-M Angle.
constexpr std::size_t kMostWords = 8;

std::string_view trimmedEnd(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.remove_suffix(1);
    return line;
}

std::optional<double> numberOf(std::string_view text) {
    try {
        return FileNumber(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

bool isWholeNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void GaussianRotatoryBlocks::read(std::string_view line, long number) {
    // Outside a block a line costs a few tests, not the splitting into words.
    if (part_ == Part::None) {
        readOutside(line);
        return;
    }
    std::array<std::string_view, kMostWords> words;
    if (part_ == Part::Rows) {
        const std::size_t count = SplitWords(Trim(line), words);
        if (count > column_ && isWholeNumber(words[0])) {
            inTensor_ = false;
            if (const auto r = numberOf(words[column_]))
                block_->push_back({std::string(words[0]), *r, number});
            return;
        }
        if (line.find("tensor") != std::string_view::npos) {
            inTensor_ = true;
            return;
        }
        if (inTensor_ && count > 0 && isWholeNumber(words[0])) return;
        part_ = Part::None;
        inTensor_ = false;
    } else if (part_ == Part::Header) {
        part_ = Part::None;
        const std::size_t count = SplitWords(Trim(line), words);
        if (count > 1 && words[0] == "state") {
            for (std::size_t c = 1; c < count; ++c) {
                const bool velocity = words[c] == "R(velocity)";
                if (!velocity && words[c] != "R(length)") continue;
                block_ = velocity ? &pending_.Velocity : &pending_.Length;
                block_->clear();
                column_ = c;
                part_ = Part::Rows;
                break;
            }
        }
        return;
    }
    readOutside(line);
}

void GaussianRotatoryBlocks::readOutside(std::string_view line) {
    // Cheap tests first: this runs on every line of the log.
    const std::string_view text = trimmedEnd(line);
    const bool titleEnded = titleEnded_;
    titleEnded_ = false;
    if (text.empty()) return;
    if (text.back() == 'n') {
        titleEnded_ = text.ends_with(kTitle);
    } else if (text.back() == ')' && text.ends_with(kUnit)) {
        if (titleEnded || text.find(kTitle) != std::string_view::npos) part_ = Part::Header;
    }
}

void GaussianRotatoryBlocks::listingStarts() {
    listing_ = std::move(pending_);
    pending_ = {};
    listingStarted_ = true;
    part_ = Part::None;
}

}  // namespace quelvant
