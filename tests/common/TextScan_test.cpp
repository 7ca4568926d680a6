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
// search and a plain count of its LFs, by each instruction set this processor runs. The byte
// 0xe1 has the low 7 bits of 'a', which a scan that looks bytes up by those must not take for it.
TEST(MarkerSetTest, FindsTheFirstWholeOccurrenceAndCountsTheLfsBeforeItAsAPlainSearchDoes) {
    for (const MarkerSet::Scan scan : MarkerSet::ScansHere()) {
        SCOPED_TRACE("scan " + std::to_string(static_cast<int>(scan)));
        std::mt19937 random(7);
        const std::string letters = "abcx\n \xe1";
        const std::vector<std::vector<std::string>> sets = {
            {"ab"},
            {"abc", "cxa"},
            {"a\nb", "xx", "bcabca"},
            {"abcabcabcabcabcabcabcabcabcabcabcabcx"},
            // As many as a set holds, one as long as a marker may be.
            {"ab", "ba", "cx", "x\nc", "a b", "bb", "ccc", "a" + std::string(62, 'b') + "c"}};
        for (const auto& markers : sets) {
            MarkerSet set = [&] {
                switch (markers.size()) {
                    case 1:
                        return MarkerSet{markers[0]};
                    case 2:
                        return MarkerSet{markers[0], markers[1]};
                    case 3:
                        return MarkerSet{markers[0], markers[1], markers[2]};
                    default:
                        return MarkerSet{markers[0], markers[1], markers[2], markers[3],
                                         markers[4], markers[5], markers[6], markers[7]};
                }
            }();
            set.scanWith(scan);
            for (int round = 0; round < 200; ++round) {
                // Some texts long enough that the LF counts of many blocks are added up on the way.
                const std::size_t longest = round % 8 == 0 ? 20000 : 300;
                std::string text(std::uniform_int_distribution<std::size_t>(0, longest)(random),
                                 ' ');
                for (char& c : text) c = letters[random() % letters.size()];
                const std::size_t from = text.empty() ? 0 : random() % text.size();
                const char* begin = text.data() + from;
                const char* end = text.data() + text.size();
                const char* expected = end;
                for (const std::string& m : markers)
                    expected = std::min(expected, std::search(begin, end, m.begin(), m.end()));
                std::size_t lineEnds = 0;
                EXPECT_EQ(set.find(begin, end, lineEnds) - text.data(), expected - text.data())
                    << "text \"" << text << "\" from " << from;
                EXPECT_EQ(lineEnds, static_cast<std::size_t>(std::count(begin, expected, '\n')))
                    << "text \"" << text << "\" from " << from;
            }
        }
    }
}

TEST(MarkerSetTest, RefusesMarkersItCannotSearchFor) {
    EXPECT_THROW(MarkerSet{"a"}, std::invalid_argument);
    EXPECT_THROW(MarkerSet{std::string(65, 'a')}, std::invalid_argument);
    EXPECT_THROW((MarkerSet{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace quelvant
