/*
 * Checks that ExpandInputs reads a list of paths from standard input, given "-" as the source.
 * Each nonblank line, with its CR stripped and with or without a final line end, becomes one
 * input. A line longer than kMaxListedPathLength, or one holding a NUL byte, is refused with a
 * message that quotes the line. EndlessLine supplies a stream with no end and no line break, which
 * must end in an Error.
 */
#include "shell/BatchInputs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/Error.h"
#include "support/Texts.h"

namespace quelvant {
namespace {

using test::Contains;

// Standard input that never ends and never breaks its line: a list read into memory whole
// would never come back.
class EndlessLine : public std::streambuf {
  protected:
    // Each call refills the get area from the same buffer_ and reports a character, so the stream
    // never reaches end of file.
    int_type underflow() override {
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        return 'a';
    }

  private:
    // Holds only zero bytes, so no '\n' ever appears.
    char buffer_[4096] = {};
};

// A line of exactly kMaxListedPathLength characters is kept, and one character more is refused.
// The quote shows the first 80 characters followed by "...", and a NUL byte is shown as \0.
TEST(ExpandInputs, AListLineIsAtMostAPathLong) {
    const std::string longest(kMaxListedPathLength, 'p');
    const struct {
        std::string list;
        std::vector<std::string> inputs;  // empty: refused with `message`
        std::string message;
    } cases[] = {
        {"a.log\r\n\r\n" + longest + "\nb.log", {"a.log", longest, "b.log"}, ""},
        {"a.log\n" + longest + "q\n",
         {},
         "standard input, line 2 (\"" + longest.substr(0, 80) +
             "...\"): the line is longer than the 4096 bytes"},
        {"a.log\nb" + std::string(1, '\0') + ".log\n",
         {},
         "standard input, line 2 (\"b\\0.log\"): a path cannot hold a NUL byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::istringstream standardInput(c.list);
        const InputSources sources{{}, {"-"}, false};
        if (c.message.empty()) {
            EXPECT_EQ(ExpandInputs(sources, standardInput), c.inputs);
            continue;
        }
        try {
            ExpandInputs(sources, standardInput);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(Contains(e.what(), c.message)) << e.what();
        }
    }
}

TEST(ExpandInputs, AListWithoutLineEndsStopsAtThePathLimit) {
    EndlessLine endless;
    std::istream standardInput(&endless);
    EXPECT_THROW(ExpandInputs({{}, {"-"}, false}, standardInput), Error);
}

}  // namespace
}  // namespace quelvant
