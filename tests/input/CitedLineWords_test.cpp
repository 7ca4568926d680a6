#include <gtest/gtest.h>

#include <array>
#include <random>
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

// Words that cross the stretches the text is looked at in, and bytes on either side of the
// blank: texts of random bytes of those kinds, compared with a plain byte-by-byte cut.
TEST(WordsOfTest, CutsLongTextsAsAPlainCutDoes) {
    std::mt19937 random(11);
    const std::string bytes = std::string("ab \t\x01\x1f!\x7f\x80\xff") + '\0';
    for (int round = 0; round < 400; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 200)(random), ' ');
        for (char& c : text) c = bytes[random() % bytes.size()];
        std::vector<std::string_view> expected;
        std::size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32) ++at;
            const std::size_t begin = at;
            while (at < text.size() && static_cast<unsigned char>(text[at]) > 32) ++at;
            if (at > begin) expected.emplace_back(text.data() + begin, at - begin);
        }
        EXPECT_EQ(WordsOf(text), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace quelvant
