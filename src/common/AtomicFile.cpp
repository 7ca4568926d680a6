#include "common/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/Error.h"

namespace quelvant {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    std::error_code ec;
    const auto status = fs::status(target_, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) fail("Cannot write file " + target_);
        return;
    }
    fs::path folder = fs::path(target_).parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + fs::path(target_).filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) fail("Cannot write file " + target_);
    temporary_ = pattern;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        fail("Cannot write file " + target_);
    }
}

AtomicFile::~AtomicFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void AtomicFile::fail(const std::string& what) {
    const std::string reason = std::strerror(errno);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
    throw Error(what + ": " + reason);
}

void AtomicFile::write(std::string_view text) {
    if (!file_) throw Error("Cannot write file " + target_ + ": already closed");
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        fail("Cannot write file " + target_);
}

void AtomicFile::commit() {
    if (!file_) throw Error("Cannot write file " + target_ + ": already closed");
    if (std::fflush(file_) != 0) fail("Cannot write file " + target_);
    if (!temporary_.empty() && ::fsync(::fileno(file_)) != 0) fail("Cannot write file " + target_);
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) fail("Cannot write file " + target_);
    if (temporary_.empty()) return;
    // A new file gets the permissions a plain create would have given it.
    mode_t mask = ::umask(0);
    ::umask(mask);
    std::error_code ec;
    if (fs::exists(target_, ec))
        ::chmod(temporary_.c_str(), fs::status(target_).permissions() == fs::perms::unknown
                                        ? (0666 & ~mask)
                                        : static_cast<mode_t>(fs::status(target_).permissions()));
    else
        ::chmod(temporary_.c_str(), 0666 & ~mask);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("Cannot write file " + target_);
    temporary_.clear();
}

void WriteFileAtomically(const std::string& target, std::string_view text) {
    AtomicFile file(target);
    file.write(text);
    file.commit();
}

}  // namespace quelvant
