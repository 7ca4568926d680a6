#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "input/CitedLine.h"

namespace quelvant {
namespace {

struct WordsCase {
    std::string text;
    std::vector<std::string_view> words;
};

// Any byte up to the blank separates words; a line of more words than the room at hand is cut
// in full all the same, and the room takes as many as fit, the count telling how many there are.
TEST(WordsOfTest, CutsAtEveryControlByteOrBlank) {
    std::vector<std::string> twenty;
    std::string many;
    for (int i = 0; i < 20; ++i) {
        twenty.push_back("w" + std::to_string(i));
        many += " " + twenty.back();
    }
    const std::vector<std::string_view> manyWords(twenty.begin(), twenty.end());
    const std::vector<WordsCase> cases = {
        {"", {}},
        {" \t\r ", {}},
        {"a", {"a"}},
        {" 35 alpha\telectrons\r", {"35", "alpha", "electrons"}},
        {"1A1   -20.513263\x01x", {"1A1", "-20.513263", "x"}},
        {many, manyWords},
    };
    for (const WordsCase& c : cases) {
        EXPECT_EQ(WordsOf(c.text), c.words) << c.text;
        std::array<std::string_view, 2> room;
        EXPECT_EQ(WordsOf(c.text, room), c.words.size()) << c.text;
        for (std::size_t i = 0; i < room.size() && i < c.words.size(); ++i)
            EXPECT_EQ(room[i], c.words[i]) << c.text;
    }
}

}  // namespace
}  // namespace quelvant
