#include "common/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "common/Error.h"
#include "common/ReadAhead.h"
#include "common/TextScan.h"

namespace quelvant {

namespace {
// Large enough that the reads cost little beside the scanning, small enough to stay in cache.
constexpr std::size_t kBlock = 1 << 18;
// Room before a block read ahead for the unfinished line it continues: longer ones, rare, are
// joined to it by a copy of the block.
constexpr std::size_t kRoom = 1 << 16;
}  // namespace

LineReader::LineReader(const std::string& path)
    : path_(path),
      buffer_(std::make_unique_for_overwrite<char[]>(kRoom + kBlock)),
      capacity_(kRoom + kBlock),
      data_(buffer_.get()) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw Error("Cannot open file " + path + ": " + std::strerror(errno));
    // Only a regular file is read ahead: a pipe's next block might never come.
    struct stat about {};
    regular_ = ::fstat(fd_, &about) == 0 && S_ISREG(about.st_mode);
    canReadAhead_ = regular_;
}

LineReader::LineReader(std::string name, std::string_view bytes)
    : path_(std::move(name)), memory_(bytes.data()), end_(bytes.size()), eof_(true) {
    // A view of nothing may have no data pointer; the reader still needs one to point into.
    if (!memory_) memory_ = "";
}

LineReader::~LineReader() {
    // The thread ends before the buffer it reads into and the file go.
    ahead_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void LineReader::readFailed(int error) const {
    throw Error("Cannot read file " + path_ + " after line " + std::to_string(lineNumber_) + ": " +
                std::strerror(error));
}

// Moves the unread bytes to the front of the buffer.
void LineReader::compact() {
    const std::size_t kept = end_ - begin_;
    if (data_ + begin_ != buffer_.get()) std::memmove(buffer_.get(), data_ + begin_, kept);
    data_ = buffer_.get();
    base_ += begin_;
    begin_ = 0;
    end_ = kept;
}

void LineReader::grow(std::size_t capacity) {
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(larger.get(), data_, end_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
    data_ = buffer_.get();
}

// Reads more after the unread bytes; the buffer grows only for a line longer than itself.
bool LineReader::fill() {
    if (eof_) return false;
    if (ahead_ && ahead_->inFlight()) return takeAhead();
    compact();
    // Room for the longest line, its CR and its LF.
    if (end_ == capacity_ && capacity_ < kMaxLineLength + 2)
        grow(std::min(capacity_ * 2, kMaxLineLength + 2));
    const std::size_t asked = capacity_ - end_;
    const BlockRead read = ReadBlock(fd_, data_ + end_, asked, regular_, filePos_);
    if (read.Bytes == 0) {
        if (read.Error != 0) readFailed(read.Error);
        eof_ = true;
        return false;
    }
    end_ += read.Bytes;
    filePos_ += read.Bytes;
    // A full read: the file likely goes on.
    if (read.Bytes == asked) readAhead();
    return true;
}

void LineReader::readAhead() {
    if (!canReadAhead_) return;
    if (!ahead_) {
        try {
            ahead_ = std::make_unique<ReadAhead>(fd_);
        } catch (const std::system_error&) {
            // No thread to be had: the reads stay the caller's.
            canReadAhead_ = false;
            return;
        }
    }
    if (!spare_) {
        spare_ = std::make_unique_for_overwrite<char[]>(kRoom + kBlock);
        spareCapacity_ = kRoom + kBlock;
    }
    ahead_->start(spare_.get() + kRoom, kBlock, filePos_);
}

// The block read ahead follows the unread bytes: they go in front of it, and its buffer becomes
// the reader's.
bool LineReader::takeAhead() {
    const BlockRead read = ahead_->take();
    if (read.Bytes == 0) {
        if (read.Error != 0) readFailed(read.Error);
        eof_ = true;
        return false;
    }
    const std::size_t kept = end_ - begin_;
    if (kept <= kRoom) {
        char* const to = spare_.get() + kRoom - kept;
        std::memcpy(to, data_ + begin_, kept);
        std::swap(buffer_, spare_);
        std::swap(capacity_, spareCapacity_);
        data_ = to;
        base_ += begin_;
        begin_ = 0;
        end_ = kept + read.Bytes;
    } else {
        compact();
        if (capacity_ - end_ < read.Bytes) grow(end_ + read.Bytes);
        std::memcpy(data_ + end_, spare_.get() + kRoom, read.Bytes);
        end_ += read.Bytes;
    }
    filePos_ += read.Bytes;
    if (read.Bytes == kBlock) readAhead();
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
    // again: the file goes on where the buffer ends, as does a block being read ahead.
    if (offset >= base_ && offset - base_ <= end_) {
        begin_ = static_cast<std::size_t>(offset - base_);
        return;
    }
    if (ahead_ && ahead_->inFlight()) ahead_->take();
    // A regular file is read at the offsets asked for; anything else from where it stands.
    if (!regular_ && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw Error("Cannot read file " + path_ + " from line " + std::to_string(lineBefore + 1) +
                    ": " + std::strerror(errno));
    base_ = filePos_ = offset;
    data_ = buffer_.get();
    begin_ = end_ = 0;
    eof_ = false;
}

}  // namespace quelvant
