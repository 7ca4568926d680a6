#include "input/CitedLine.h"

#include <array>
#include <memory>

#include "common/Error.h"
#include "common/ErrorContext.h"
#include "common/NumberText.h"
#include "input/LineSplitter.h"

namespace quelvant {

void CitedLine::fail(const std::string& what) const {
    throw Error(LineContext(path_, number_, Trim(text_)) + what);
}

double CitedLine::number(std::string_view token, const char* what) const {
    try {
        return FileNumber(token);
    } catch (const Error& e) {
        // Fortran writes double-precision exponents with D: "1.08909882D-07".
        const std::size_t d = token.find_first_of("Dd");
        if (d != std::string_view::npos && d > 0) {
            std::string text(token);
            text[d] = 'E';
            try {
                return FileNumber(text);
            } catch (const Error&) {
            }
        }
        fail(std::string("the ") + what + " " + e.what());
    }
}

double CitedLine::positive(std::string_view token, const char* what, const char* unit,
                           double limit) const {
    const double value = number(token, what);
    if (!(value > 0 && value < limit))
        fail(std::string("the ") + what + " " + std::string(token) + " " + unit +
             " is not above 0 and below " + FloatToStr(limit, '.') + " " + unit);
    return value;
}

int CitedLine::whole(std::string_view token, const char* what) const {
    try {
        return StrToInt(token);
    } catch (const Error& e) {
        fail(std::string("the ") + what + " " + e.what());
    }
}

std::size_t WordsOf(std::string_view text, std::span<std::string_view> words) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32) ++at;
        const std::size_t begin = at;
        while (at < text.size() && static_cast<unsigned char>(text[at]) > 32) ++at;
        if (at == begin) continue;
        if (count < words.size()) words[count] = text.substr(begin, at - begin);
        ++count;
    }
    return count;
}

void LineWords::cut() const {
    cut_ = true;
    std::array<std::string_view, 16>& room = *std::construct_at(&room_.Words);
    const std::size_t count = WordsOf(text_, room);
    if (count <= room.size()) {
        words_ = std::span<const std::string_view>(room.data(), count);
        return;
    }
    more_.resize(count);
    WordsOf(text_, more_);
    words_ = more_;
}

std::vector<std::string_view> WordsOf(std::string_view text) {
    // Most lines fit the room at hand: one pass and one allocation of the right size.
    std::array<std::string_view, 16> room;
    const std::size_t count = WordsOf(text, room);
    if (count <= room.size()) return {room.begin(), room.begin() + static_cast<long>(count)};
    std::vector<std::string_view> result(count);
    WordsOf(text, result);
    return result;
}

std::vector<std::string_view> SplitFusedNumbers(std::string_view token) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const char c = token[i];
        const char before = token[i - 1];
        const bool exponent = before == 'E' || before == 'e' || before == 'D' || before == 'd';
        if ((c == '-' || c == '+') && !exponent) {
            parts.push_back(token.substr(begin, i - begin));
            begin = i;
        }
    }
    parts.push_back(token.substr(begin));
    return parts;
}

int LeadingWhole(std::string_view text) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (i == 9) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return i == 0 ? -1 : value;
}

}  // namespace quelvant
