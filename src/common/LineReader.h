#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

class MarkerSet;

// Reads a text line by line as 8-bit bytes, from a file (without holding it in memory) or from
// bytes already in memory. A line ends at LF; a CR before the LF is dropped. A line end at the
// very end of the text starts no further line. Open and read failures are Errors naming the file,
// and so is a line longer than kMaxLineLength bytes (its CR not counted): no log or table has
// one, and a file without line ends must not be taken into memory whole.
class LineReader {
  public:
    static constexpr std::size_t kMaxLineLength = std::size_t{4} << 20;

    explicit LineReader(const std::string& path);
    // Reads `bytes`, which must outlive the reader; `name` stands for the file in messages.
    LineReader(std::string name, std::string_view bytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; false at the end of the text.
    bool next(std::string_view& line);
    // As next(), after passing over the whole lines that hold none of `markers`: they count in
    // lineNumber() and the offsets as read lines do, and a line too long is an Error all the same.
    // The line returned may hold none (the last line of the text does not wait for more bytes).
    bool nextWith(std::string_view& line, const MarkerSet& markers);
    // 1-based number of the line returned last.
    long lineNumber() const { return lineNumber_; }
    // Byte offset of the first byte of the line returned last, and of the byte after its end.
    std::uint64_t lineOffset() const { return lineOffset_; }
    std::uint64_t nextOffset() const { return base_ + begin_; }
    // Goes back (or on) to a line start found earlier: the next line read starts at `offset` and
    // is numbered lineBefore + 1.
    void seek(std::uint64_t offset, long lineBefore);
    const std::string& path() const { return path_; }

  private:
    bool fill();
    [[noreturn]] void tooLong() const;
    const char* data() const { return memory_ ? memory_ : buffer_.get(); }

    std::string path_;
    std::FILE* file_ = nullptr;
    const char* memory_ = nullptr;
    // Not zeroed: only the bytes read into it are ever looked at, and a screening run opens
    // thousands of files.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::uint64_t base_ = 0;  // offset in the text of data()[0]
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    long lineNumber_ = 0;
    std::uint64_t lineOffset_ = 0;
};

}  // namespace quelvant
