#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quelvant {

// Writes an output file so that a failure never leaves a truncated file where the user's file
// was: the text goes to a temporary file in the target's folder, which replaces the target only
// when commit() has flushed and closed it without error. A target that exists but is no regular
// file (a device such as /dev/null) is written in place, since it cannot be replaced.
class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view text);
    void commit();

private:
    [[noreturn]] void fail(const std::string& what);

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

// The whole text as one file, by the same rule.
void WriteFileAtomically(const std::string& target, std::string_view text);

}  // namespace quelvant
