/*
 * Checks how messages quote text: Quoted single-quotes it, escapes control bytes except tab,
 * passes UTF-8 through and cuts long texts with "...".
 */
#include "common/ErrorContext.h"

#include <gtest/gtest.h>

#include <string>

namespace quelvant {
namespace {

TEST(ErrorContext, ShowsControlBytesAndCutsLongTexts) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        // Counts bytes of the input, not of the escaped output: "a\0bcdef" with 2 keeps "a" and
        // the NUL, shown as \0; npos never cuts.
        std::size_t maxLength;
        std::string quoted;
    } cases[] = {
        {"354,24", std::string::npos, "'354,24'"},
        {"", std::string::npos, "''"},
        {"a\0b"s, std::string::npos, "'a\\0b'"},
        {"tab\tstays\r\n", std::string::npos, "'tab\tstays\\r\\n'"},
        {"\x01\x1f\x7f", std::string::npos, "'\\x01\\x1F\\x7F'"},
        {"\xc3\xa9t\xc3\xa9", std::string::npos, "'\xc3\xa9t\xc3\xa9'"},  // UTF-8 passes as it is
        {"abcdef", 3, "'abc...'"},
        {"abc", 3, "'abc'"},
        {"a\0bcdef"s, 2, "'a\\0...'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text, c.maxLength), c.quoted) << c.quoted;

    // LineContext puts the path and line before a double-quoted, escaped excerpt and ends in ": ".
    EXPECT_EQ(LineContext("/logs/mol.log", 12, "Excited State\0 1:"s),
              "/logs/mol.log, line 12 (\"Excited State\\0 1:\"): ");
}

}  // namespace
}  // namespace quelvant
