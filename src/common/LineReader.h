#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

// Reads a text file line by line as 8-bit bytes, without holding the file in memory. A line ends
// at LF; a CR before the LF is dropped. A line end at the very end of the file starts no further
// line. Open and read failures are Errors naming the file, and so is a line longer than
// kMaxLineLength bytes (its CR not counted): no log or table has one, and a file without line ends
// must not be taken into memory whole.
class LineReader {
  public:
    static constexpr std::size_t kMaxLineLength = std::size_t{4} << 20;

    explicit LineReader(const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; false at the end of the file.
    bool next(std::string_view& line);
    // 1-based number of the line returned last.
    long lineNumber() const { return lineNumber_; }
    const std::string& path() const { return path_; }

  private:
    bool fill();
    [[noreturn]] void tooLong() const;

    std::string path_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    long lineNumber_ = 0;
};

}  // namespace quelvant
