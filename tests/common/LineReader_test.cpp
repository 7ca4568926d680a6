/*
 * Tests LineReader, which yields the lines of a file or of text in memory, and AtomicFile, which
 * replaces a file only once it is fully written. The TempDir fixture writes files into a temporary
 * folder and can read a whole file back as a list of lines. The LineReader tests cover LF and CR
 * LF ends, lines longer than the reader's buffer, the length limit and its error message, and
 * nextWith() passing over lines without a marker. They also check byte offsets and going back with
 * seek(), which takes an offset and the count of lines before it. Most cases run once from a file
 * and once from the same bytes in memory.
 */
#include "common/LineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/TextScan.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
  protected:
    // Returns the path the folder's write gives back, so a test can hand it straight to a reader.
    std::string file(const std::string& name, const std::string& content) {
        return dir.write(name, content);
    }
    // Reads until next() returns false and copies each view into its own string before the next
    // call, so the list does not depend on the reader.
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
    // CR LF and LF both end a line, two LFs in a row give one empty line, and text after the last
    // LF is a line of its own.
    EXPECT_EQ(lines(file("a", "one\r\ntwo\n\nthree")), (V{"one", "two", "", "three"}));
    // A final LF closes the last line and adds no empty line after it.
    EXPECT_EQ(lines(file("b", "one\ntwo\n")), (V{"one", "two"}));
    // An empty file gives no lines at all, not one empty line.
    EXPECT_EQ(lines(file("c", "")), V{});
    // The bytes before the CR LF come back unchanged.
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
    // lineNumber() is the 1-based number of the line last returned, so it is 3 after "b" and
    // before the failed read.
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_FALSE(reader.next(line));
}

// A line longer than the limit is refused naming the file and the line, whatever ends it, from a
// file or from memory and again after going back, so a file without line ends is never taken into
// memory whole.
TEST_F(LineReaderTest, RefusesALineLongerThanTheLimit) {
    // kMaxLineLength is the longest length accepted, so every case of exactly kMax passes and
    // every case of kMax + 1 is refused, whether LF, CR LF or the end of the text follows.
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
    const auto expectThirdLine = [](LineReader& reader, const auto& c) {
        std::string_view line;
        if (c.accepted) {
            ASSERT_TRUE(reader.next(line));
            EXPECT_EQ(line.size(), c.length);
            return;
        }
        try {
            reader.next(line);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read file " + reader.path() +
                                                 ": line 3 is longer than " + std::to_string(kMax) +
                                                 " characters, which no log or table has (is it a "
                                                 "text file?)");
        }
    };
    for (const auto& c : cases) {
        const std::string text = "a\nb\n" + std::string(c.length, 'x') + c.end;
        const auto path = file("long", text);
        // The two-argument constructor reads the given text and keeps the path for messages, which
        // is why the expected message uses reader.path() in both modes.
        for (const bool fromFile : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (fromFile ? ", file" : ", memory"));
            std::optional<LineReader> source;
            if (fromFile)
                source.emplace(path);
            else
                source.emplace(path, text);
            LineReader& reader = *source;
            std::string_view line;
            ASSERT_TRUE(reader.next(line));
            ASSERT_TRUE(reader.next(line));
            // After "a\n" the second line starts at byte 2, which seek() takes below to return
            // there.
            const std::uint64_t secondLine = reader.lineOffset();
            expectThirdLine(reader, c);
            // The second argument is the count of lines before the offset, so the line read next
            // is numbered 2.
            reader.seek(secondLine, 1);
            ASSERT_TRUE(reader.next(line));
            EXPECT_EQ(line, "b");
            // The refusal repeats after going back, so an error does not leave the reader past the
            // long line.
            expectThirdLine(reader, c);
        }
    }
}

// Passing over the lines without a marker keeps the numbers and offsets of those read, with
// markers on lines that straddle the reader's blocks (of 256 KiB), CR LF line ends, and a last line
// without an end, from a file and from memory.
TEST_F(LineReaderTest, PassesOverLinesWithoutAMarkerKeepingTheirCount) {
    struct Line {
        long Number;
        std::uint64_t Offset;
        std::string Text;
        bool operator==(const Line&) const = default;
    };
    // A fixed seed gives the same text on every run.
    std::mt19937 random(11);
    std::string text;
    // About 700000 bytes span nearly three of the reader's blocks, so some lines cross a block
    // edge.
    while (text.size() < 700000) {
        std::string line(random() % 120, 'a');
        // Letters and two spaces, drawn from ten characters by random() % 10.
        for (char& c : line) c = "abcdefgh  "[random() % 10];
        // Roughly one line in 50 gets a marker, at any position, including the very start or end.
        if (random() % 50 == 0)
            line.insert(random() % (line.size() + 1), random() % 2 ? "MARK" : "Flag");
        text += line + (random() % 7 == 0 ? "\r\n" : "\n");
    }
    // The last line has a marker and no line end, so nextWith() must return a final line that
    // nothing ends.
    text += "last MARK";
    const auto path = file("marks", text);
    const MarkerSet markers{"MARK", "Flag"};
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        const auto reader = [&] {
            return fromFile ? std::make_unique<LineReader>(path)
                            : std::make_unique<LineReader>(path, text);
        };
        std::vector<Line> all;
        std::string_view line;
        for (auto r = reader(); r->next(line);)
            all.push_back({r->lineNumber(), r->lineOffset(), std::string(line)});
        std::vector<Line> sifted;
        // This pass must return only the marked lines, each with the number and offset it had in
        // the full pass.
        for (auto r = reader(); r->nextWith(line, markers);)
            sifted.push_back({r->lineNumber(), r->lineOffset(), std::string(line)});
        std::vector<Line> marked;
        for (const Line& l : all)
            if (l.Text.find("MARK") != std::string::npos ||
                l.Text.find("Flag") != std::string::npos)
                marked.push_back(l);
        // At least 100 marked lines make sure the comparison has something to compare.
        ASSERT_GT(marked.size(), 100U);
        EXPECT_EQ(sifted, marked);
    }
}

// A line too long is refused even where the lines around it are passed over.
TEST_F(LineReaderTest, RefusesALineTooLongWhilePassingOverLines) {
    // The overlong line holds no marker and the marked line comes after it, so nextWith() must
    // still measure the lines it passes over.
    const std::string text = "a\n" + std::string(LineReader::kMaxLineLength + 1, 'x') + "\nyy\n";
    const auto path = file("long", text);
    const MarkerSet markers{"yy"};
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        auto reader = fromFile ? std::make_unique<LineReader>(path)
                               : std::make_unique<LineReader>(path, text);
        std::string_view line;
        try {
            while (reader->nextWith(line, markers)) {
            }
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(": line 2 is longer than"), std::string::npos)
                << e.what();
        }
    }
}

// Bytes in memory read as the same bytes in a file do; a line start found while reading, here one
// far beyond the first buffer's worth, can be gone back to and read again with its number.
TEST_F(LineReaderTest, ReadsBytesInMemoryAsAFileAndGoesBackToALineStart) {
    std::string text;
    // Every third line ends in CR LF, since i % 3 is 0 there.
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
            // lineOffset() is a byte position in the whole text, so the substring of the line's
            // length at that position is the line.
            EXPECT_EQ(text.substr(reader.lineOffset(), line.size()), line);
            if (reader.lineNumber() == 15000) {
                offsetOf15000 = reader.lineOffset();
                // nextOffset() is where the following line starts, past the CR LF or LF.
                afterLine15000 = reader.nextOffset();
            }
        }
        EXPECT_EQ(line, "last");
        // 20000 numbered lines plus "last" make 20001.
        EXPECT_EQ(reader.lineNumber(), 20001);
        // The last line has no end, so the next offset is the size of the text.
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
    // An empty view gives no line.
    LineReader empty("empty", std::string_view());
    std::string_view line;
    EXPECT_FALSE(empty.next(line));
}

// A file of many buffers' worth: lines read one by one or passed over, across the edges of the
// reads and with lines longer than a buffer among them, after going back to early lines and on to
// late ones, and the reader dropped halfway.
TEST_F(LineReaderTest, ReadsAFileOfManyBuffersWhileGoingBackAndOn) {
    struct Line {
        std::uint64_t Offset;
        std::string Text;
    };
    std::mt19937 random(5);
    std::vector<Line> expected;
    std::string text;
    while (text.size() < 6000000) {
        const std::size_t length =
            random() % 2000 == 0 ? 70000 + random() % 400000 : random() % 150;
        // Each line begins with its index, so no two lines are equal and a line read in the wrong
        // place shows.
        std::string line = std::to_string(expected.size()) + std::string(length, 'a');
        if (random() % 40 == 0) line += "MARK";
        // The offset is taken before the line is appended, so it is where the line starts.
        expected.push_back({text.size(), line});
        text += line + (random() % 5 == 0 ? "\r\n" : "\n");
    }
    // The last line has a marker, so the search in each passing-over round always stops inside the
    // list.
    expected.push_back({text.size(), "last MARK"});
    text += "last MARK";
    const auto path = file("blocks", text);
    const MarkerSet markers{"MARK"};
    // From the line at `from` on, `count` reads each time; nextWith() on odd rounds.
    const struct {
        std::size_t from;
        std::size_t count;
    } rounds[] = {{0, expected.size()},       {10, 3000}, {expected.size() - 5, 10},
                  {expected.size() / 2, 200}, {1, 20000}, {expected.size() / 3, 100000},
                  {expected.size() / 4, 50}};
    LineReader reader(path);
    std::string_view line;
    for (std::size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const bool sifted = r % 2 == 1;
        std::size_t at = rounds[r].from;
        // The first round reads from the start without seek(); the others go to the line at `at`
        // with `at` lines before it.
        if (r > 0) reader.seek(expected[at].Offset, static_cast<long>(at));
        for (std::size_t n = 0; n < rounds[r].count && at < expected.size(); ++n, ++at) {
            if (sifted)
                while (expected[at].Text.find("MARK") == std::string::npos) ++at;
            ASSERT_TRUE(sifted ? reader.nextWith(line, markers) : reader.next(line));
            ASSERT_EQ(line, expected[at].Text);
            // Indexes start at 0 and line numbers at 1.
            ASSERT_EQ(reader.lineNumber(), static_cast<long>(at + 1));
            ASSERT_EQ(reader.lineOffset(), expected[at].Offset);
        }
        // Only a round that reached the last line can check that nothing follows it.
        if (at == expected.size()) {
            EXPECT_FALSE(reader.next(line));
        }
    }
}

TEST_F(LineReaderTest, MissingFileIsAnErrorNamingIt) {
    try {
        // The constructor itself throws when the file cannot be opened, so the message must name
        // the missing file.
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
        // The write is never committed, so leaving the scope must keep the old text.
        AtomicFile out(target);
        out.write("new\r\n");
        // Not committed: the old file stays, and no temporary file is left behind.
    }
    EXPECT_EQ(lines(target), std::vector<std::string>{"old"});
    // One entry, the target, shows that no temporary file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    WriteFileAtomically(target, "new\r\n");
    std::ifstream in(target, std::ios::binary);
    // Read back in binary mode so that the CR LF written is compared as written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new\r\n");
}

TEST_F(AtomicFileTest, FullDeviceAndMissingFolderAreErrors) {
    // Writes to /dev/full fail for lack of space, and that failure must come out as Error.
    EXPECT_THROW(WriteFileAtomically("/dev/full", std::string(100000, 'x')), Error);
    // Folders that do not exist are not created, so the write is an error.
    EXPECT_THROW(WriteFileAtomically((dir / "no" / "such" / "f.txt").string(), "x"), Error);
}

}  // namespace
}  // namespace quelvant
