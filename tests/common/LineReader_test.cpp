#include "common/LineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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

// Bytes in memory read as the same bytes in a file do; a line start found while reading, here one
// far beyond the first buffer's worth, can be gone back to and read again with its number.
TEST_F(LineReaderTest, ReadsBytesInMemoryAsAFileAndGoesBackToALineStart) {
    std::string text;
    for (int i = 1; i <= 20000; ++i) text += "line " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
    text += "last";
    const auto path = file("many", text);
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        std::optional<LineReader> source;
        if (fromFile)
            source.emplace(path);
        else
            source.emplace("many", text);
        LineReader& reader = *source;
        std::string_view line;
        std::uint64_t offsetOf15000 = 0;
        std::uint64_t afterLine15000 = 0;
        while (reader.next(line)) {
            EXPECT_EQ(text.substr(reader.lineOffset(), line.size()), line);
            if (reader.lineNumber() == 15000) {
                offsetOf15000 = reader.lineOffset();
                afterLine15000 = reader.nextOffset();
            }
        }
        EXPECT_EQ(line, "last");
        EXPECT_EQ(reader.lineNumber(), 20001);
        EXPECT_EQ(reader.nextOffset(), text.size());

        reader.seek(offsetOf15000, 14999);
        ASSERT_TRUE(reader.next(line));
        EXPECT_EQ(line, "line 15000");
        EXPECT_EQ(reader.lineNumber(), 15000);
        EXPECT_EQ(reader.nextOffset(), afterLine15000);
        reader.seek(0, 0);
        ASSERT_TRUE(reader.next(line));
        EXPECT_EQ(line, "line 1");
    }
    LineReader empty("empty", std::string_view());
    std::string_view line;
    EXPECT_FALSE(empty.next(line));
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
        out.write("new\r\n");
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
