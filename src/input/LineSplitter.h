#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quelvant {

// Room for the blank-separated words of one line: slots 1..100, slot 0 never filled. A slot past
// the line's last word reads as an empty text.
struct Tokens {
    static constexpr int kSlots = 100;
    std::array<std::string, kSlots + 1> slot;
    const std::string& operator[](int i) const { return slot[static_cast<std::size_t>(i)]; }
};

// Removes every character of code 32 or less at both ends.
std::string_view Trim(std::string_view text);

// Cuts the line into its blank-separated words, as views into it: words[0] is the first word.
// Fills at most words.size() words and empties the slots after the last; returns the number
// filled. From the second word on, leading ideographic spaces (U+3000, UTF-8 E3 80 80) are
// removed.
std::size_t SplitWords(std::string_view line, std::span<std::string_view> words);

// Cuts the line into its blank-separated words. Words beyond the hundredth are dropped; from the
// second word on, leading ideographic spaces (U+3000, UTF-8 E3 80 80) are removed.
void SplitLine(std::string_view line, Tokens& tokens);

}  // namespace quelvant
