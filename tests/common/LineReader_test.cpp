#include "common/LineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& content) {
        return dir.write(name, content);
    }
    std::vector<std::string> lines(const std::string& path) {
        LineReader reader(path);
        std::vector<std::string> out;
        std::string_view line;
        while (reader.next(line)) out.emplace_back(line);
        return out;
    }
    test::TempFolder dir;
};

using LineReaderTest = TempDir;

TEST_F(LineReaderTest, AcceptsLfAndCrLfAndAFinalLineWithoutEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(lines(file("a", "one\r\ntwo\n\nthree")), (V{"one", "two", "", "three"}));
    EXPECT_EQ(lines(file("b", "one\ntwo\n")), (V{"one", "two"}));
    EXPECT_EQ(lines(file("c", "")), V{});
    EXPECT_EQ(lines(file("d", "\xE3\x80\x80\xff\r\n")), V{"\xE3\x80\x80\xff"});
}

TEST_F(LineReaderTest, ReadsLinesLongerThanItsBufferAndCountsThem) {
    const std::string longLine(200000, 'x');
    const auto path = file("long", "a\n" + longLine + "\nb\n");
    LineReader reader(path);
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "b");
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_FALSE(reader.next(line));
}

// A line longer than the limit is refused naming the file and the line, whatever ends it, so a
// file without line ends is never taken into memory whole.
TEST_F(LineReaderTest, RefusesALineLongerThanTheLimit) {
    constexpr std::size_t kMax = LineReader::kMaxLineLength;
    const struct {
        const char* what;
        std::size_t length;
        const char* end;
        bool accepted;
    } cases[] = {{"longest with LF", kMax, "\nc\n", true},
                 {"longest with CR LF", kMax, "\r\nc\n", true},
                 {"longest, last line", kMax, "", true},
                 {"one more with LF", kMax + 1, "\nc\n", false},
                 {"one more with CR LF", kMax + 1, "\r\nc\n", false},
                 {"one more, last line", kMax + 1, "", false},
                 {"no line end at all", 3 * kMax, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = file("long", "a\nb\n" + std::string(c.length, 'x') + c.end);
        LineReader reader(path);
        std::string_view line;
        ASSERT_TRUE(reader.next(line));
        ASSERT_TRUE(reader.next(line));
        if (c.accepted) {
            ASSERT_TRUE(reader.next(line));
            EXPECT_EQ(line.size(), c.length);
            continue;
        }
        try {
            reader.next(line);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read file " + path +
                                                 ": line 3 is longer than " + std::to_string(kMax) +
                                                 " characters, which no log or table has (is it a "
                                                 "text file?)");
        }
    }
}

TEST_F(LineReaderTest, MissingFileIsAnErrorNamingIt) {
    try {
        LineReader reader((dir / "missing.log").string());
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.log"), std::string::npos);
    }
}

using AtomicFileTest = TempDir;

TEST_F(AtomicFileTest, ReplacesTheTargetOnlyWhenComplete) {
    const auto target = file("out.txt", "old");
    {
        AtomicFile out(target);
        out.writeLine("new");
        // Not committed: the old file stays, and no temporary file is left behind.
    }
    EXPECT_EQ(lines(target), std::vector<std::string>{"old"});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    WriteFileAtomically(target, "new\r\n");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new\r\n");
}

TEST_F(AtomicFileTest, FullDeviceAndMissingFolderAreErrors) {
    EXPECT_THROW(WriteFileAtomically("/dev/full", std::string(100000, 'x')), Error);
    EXPECT_THROW(WriteFileAtomically((dir / "no" / "such" / "f.txt").string(), "x"), Error);
}

}  // namespace
}  // namespace quelvant
