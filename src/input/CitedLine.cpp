#include "input/CitedLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

constexpr std::size_t kStretch = 64;

// Bit i set where byte i of the `size` (at most kStretch) bytes at `at` is neither a blank nor a
// control byte (above 32, as an unsigned byte). Only those bytes are read: 16 at a time, the last
// few one by one.
std::uint64_t solidBytes(const char* at, std::size_t size) {
    std::uint64_t solid = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    for (; size - k >= 16; k += 16) {
        __m128i v;
        std::memcpy(&v, at + k, 16);
        // Unsigned v > 32: max(v, 33) == v.
        const __m128i above = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(33)), v);
        solid |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(above)))
                 << k;
    }
#endif
    for (; k < size; ++k)
        solid |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[k]) > 32) << k;
    return solid;
}

// 64 bytes at a time: the words start and end where the bits of solidBytes change, so that a
// line costs a few steps per word rather than a branch per byte. Calls take(i, word) for each
// word in turn and returns their number.
template <class Take>
std::size_t eachWord(std::string_view text, Take take) {
    std::size_t count = 0;
    std::size_t begin = 0;
    bool inWord = false;
    for (std::size_t base = 0; base < text.size(); base += kStretch) {
        const std::size_t size = std::min(kStretch, text.size() - base);
        const std::uint64_t solid = solidBytes(text.data() + base, size);
        for (std::uint64_t edges = solid ^ ((solid << 1) | std::uint64_t{inWord}); edges != 0;
             edges &= edges - 1) {
            const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(edges));
            if (inWord) take(count++, text.substr(begin, at - begin));
            begin = at;
            inWord = !inWord;
        }
    }
    if (inWord) take(count++, text.substr(begin));
    return count;
}

}  // namespace

std::size_t WordsOf(std::string_view text, std::span<std::string_view> words) {
    return eachWord(text, [&](std::size_t i, std::string_view word) {
        if (i < words.size()) words[i] = word;
    });
}

void LineWords::cut() const {
    cut_ = true;
    // Only the words found are made in the room.
    const std::size_t count = eachWord(text_, [&](std::size_t i, std::string_view word) {
        if (i < kRoom) std::construct_at(&room_.Words[i], word);
    });
    if (count <= kRoom) {
        words_ = std::span<const std::string_view>(room_.Words, count);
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
