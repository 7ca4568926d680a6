#include "common/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/Error.h"
#include "common/TextScan.h"

namespace quelvant {

namespace {
// Large enough that the reads cost little beside the scanning, small enough to stay in cache.
constexpr std::size_t kChunk = 1 << 18;
}  // namespace

LineReader::LineReader(const std::string& path)
    : path_(path), buffer_(std::make_unique_for_overwrite<char[]>(kChunk)), capacity_(kChunk) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw Error("Cannot open file " + path + ": " + std::strerror(errno));
}

LineReader::LineReader(std::string name, std::string_view bytes)
    : path_(std::move(name)), memory_(bytes.data()), end_(bytes.size()), eof_(true) {
    // A view of nothing may have no data pointer; the reader still needs one to point into.
    if (!memory_) memory_ = "";
}

LineReader::~LineReader() {
    if (file_) std::fclose(file_);
}

// Moves the unread bytes to the front and reads more; the buffer grows only for a line longer
// than itself.
bool LineReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        base_ += begin_;
        begin_ = 0;
    }
    // Room for the longest line, its CR and its LF.
    if (end_ == capacity_ && capacity_ < kMaxLineLength + 2) {
        const std::size_t grown = std::min(capacity_ * 2, kMaxLineLength + 2);
        auto larger = std::make_unique_for_overwrite<char[]>(grown);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ = grown;
    }
    const std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
    if (got == 0) {
        if (std::ferror(file_))
            throw Error("Cannot read file " + path_ + " after line " + std::to_string(lineNumber_) +
                        ": " + std::strerror(errno));
        eof_ = true;
        return false;
    }
    end_ += got;
    return true;
}

void LineReader::tooLong() const {
    throw Error("Cannot read file " + path_ + ": line " + std::to_string(lineNumber_ + 1) +
                " is longer than " + std::to_string(kMaxLineLength) +
                " characters, which no log or table has (is it a text file?)");
}

bool LineReader::next(std::string_view& line) {
    std::size_t searchFrom = begin_;
    for (;;) {
        const void* lf = std::memchr(data() + searchFrom, '\n', end_ - searchFrom);
        if (lf) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - data());
            std::size_t stop = at;
            if (stop > begin_ && data()[stop - 1] == '\r') --stop;
            if (stop - begin_ > kMaxLineLength) tooLong();
            line = std::string_view(data() + begin_, stop - begin_);
            lineOffset_ = base_ + begin_;
            begin_ = at + 1;
            ++lineNumber_;
            return true;
        }
        const std::size_t scanned = end_ - begin_;
        if (scanned > kMaxLineLength + 1) tooLong();
        if (!fill()) break;
        searchFrom = begin_ + scanned;
    }
    if (begin_ == end_) return false;
    std::size_t stop = end_;
    if (data()[stop - 1] == '\r') --stop;
    if (stop - begin_ > kMaxLineLength) tooLong();
    line = std::string_view(data() + begin_, stop - begin_);
    lineOffset_ = base_ + begin_;
    begin_ = end_;
    ++lineNumber_;
    return true;
}

bool LineReader::nextWith(std::string_view& line, const MarkerSet& markers) {
    for (;;) {
        const char* from = data() + begin_;
        const char* end = data() + end_;
        std::size_t lineEnds = 0;
        const char* hit = markers.find(from, end, lineEnds);
        // The whole lines before the one holding the marker (before the unfinished last one
        // without a marker) are passed over: the LFs before the hit are all theirs.
        const void* lf = memrchr(from, '\n', static_cast<std::size_t>(hit - from));
        if (lf) {
            const char* after = static_cast<const char*>(lf) + 1;
            // A stretch that may hold a line too long goes line by line, for the message.
            if (static_cast<std::size_t>(after - from) > kMaxLineLength) return next(line);
            lineNumber_ += static_cast<long>(lineEnds);
            begin_ = static_cast<std::size_t>(after - data());
        }
        if (hit != end || end_ - begin_ > kMaxLineLength || !fill()) return next(line);
    }
}

void LineReader::seek(std::uint64_t offset, long lineBefore) {
    lineNumber_ = lineBefore;
    if (memory_) {
        begin_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, end_));
        return;
    }
    // A line still in the buffer (all of a small file is, after its first pass) is not read
    // again: the file goes on where the buffer ends.
    if (offset >= base_ && offset - base_ <= end_) {
        begin_ = static_cast<std::size_t>(offset - base_);
        return;
    }
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
        throw Error("Cannot read file " + path_ + " from line " + std::to_string(lineBefore + 1) +
                    ": " + std::strerror(errno));
    base_ = offset;
    begin_ = end_ = 0;
    eof_ = false;
}

}  // namespace quelvant
