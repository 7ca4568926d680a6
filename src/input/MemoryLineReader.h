#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace quelvant {

// Reads lines from bytes already in memory, with the line rules of LineReader: a line ends at LF,
// a CR before the LF is dropped, and a line end at the very end starts no further line. The bytes
// are not copied; they must outlive the reader.
class MemoryLineReader {
  public:
    MemoryLineReader(std::string_view bytes, std::string name)
        : bytes_(bytes), name_(std::move(name)) {}

    // The next line, valid as long as the bytes are; false at the end.
    bool next(std::string_view& line) {
        if (at_ >= bytes_.size()) return false;
        std::size_t end = bytes_.find('\n', at_);
        const std::size_t following = end == std::string_view::npos ? bytes_.size() : end + 1;
        if (end == std::string_view::npos) end = bytes_.size();
        if (end > at_ && bytes_[end - 1] == '\r') --end;
        line = bytes_.substr(at_, end - at_);
        at_ = following;
        ++lineNumber_;
        return true;
    }
    // 1-based number of the line returned last.
    long lineNumber() const { return lineNumber_; }
    // The name messages give the bytes, usually the file they came from.
    const std::string& path() const { return name_; }

  private:
    std::string_view bytes_;
    std::string name_;
    std::size_t at_ = 0;
    long lineNumber_ = 0;
};

}  // namespace quelvant
