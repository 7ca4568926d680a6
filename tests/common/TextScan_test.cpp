#include "common/TextScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quelvant {
namespace {

// Texts of a few letters, so that the markers and their first and last bytes turn up often, at
// every alignment and across the vector blocks; every stretch of each is compared with a plain
// search.
TEST(MarkerSetTest, FindsTheFirstWholeOccurrenceAsAPlainSearchDoes) {
    std::mt19937 random(7);
    const std::string letters = "abcx\n ";
    const std::vector<std::vector<std::string>> sets = {{"ab"},
                                                        {"abc", "cxa"},
                                                        {"a\nb", "xx", "bcabca"},
                                                        {"abcabcabcabcabcabcabcabcabcabcabcabcx"}};
    for (const auto& markers : sets) {
        const MarkerSet set = [&] {
            switch (markers.size()) {
                case 1:
                    return MarkerSet{markers[0]};
                case 2:
                    return MarkerSet{markers[0], markers[1]};
                default:
                    return MarkerSet{markers[0], markers[1], markers[2]};
            }
        }();
        for (int round = 0; round < 200; ++round) {
            std::string text(std::uniform_int_distribution<std::size_t>(0, 300)(random), ' ');
            for (char& c : text) c = letters[random() % letters.size()];
            const std::size_t from = text.empty() ? 0 : random() % text.size();
            const char* begin = text.data() + from;
            const char* end = text.data() + text.size();
            const char* expected = end;
            for (const std::string& m : markers)
                expected = std::min(expected, std::search(begin, end, m.begin(), m.end()));
            EXPECT_EQ(set.find(begin, end) - text.data(), expected - text.data())
                << "text \"" << text << "\" from " << from;
        }
    }
}

TEST(MarkerSetTest, RefusesMarkersItCannotSearchFor) {
    EXPECT_THROW(MarkerSet{"a"}, std::invalid_argument);
    EXPECT_THROW(MarkerSet{std::string(65, 'a')}, std::invalid_argument);
    EXPECT_THROW((MarkerSet{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}),
                 std::invalid_argument);
}

TEST(CountLineEndsTest, CountsEveryLfWhateverTheLength) {
    for (const std::size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 255 * 32 + 5, 70000}) {
        std::string text(length, 'x');
        std::size_t expected = 0;
        for (std::size_t i = 0; i < length; i += 3) {
            text[i] = '\n';
            ++expected;
        }
        EXPECT_EQ(CountLineEnds(text.data(), text.data() + text.size()), expected) << length;
    }
}

}  // namespace
}  // namespace quelvant
