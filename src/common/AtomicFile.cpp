#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "common/Error.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

// Temporary names are "<prefix><hash of the target's name>-<process>-<random>": the same length
// for every target, and recognisable as belonging to one target and one process.
constexpr const char* kTemporaryPrefix = ".quelvant-";
constexpr int kMaxLinkDepth = 40;

std::string hashOfName(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The path a write through `path` reaches: symbolic links followed, even one that points to a
// file not yet there. The folders on the way stay as they are given.
std::string followLinks(std::string path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) return path;
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    errno = ELOOP;
    return {};
}

// What a save killed before it could clean up left in the folder: temporary files of the same
// target whose process has ended.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(std::string target, Temporary temporary) : target_(std::move(target)) {
    struct stat st {};
    // A device (or a pipe named through /dev/stdout) is written in place, by the name given.
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) fail("it is a folder");
        inPlace_ = true;
        destination_ = target_;
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) failWithErrno();
        return;
    }

    destination_ = followLinks(target_);
    if (destination_.empty()) failWithErrno();
    folder_ = folderOf(destination_);
    if (::stat(destination_.c_str(), &st) == 0) {
        // Root may write anything, so the owner's write bit is what makes a file read-only.
        if ((st.st_mode & S_IWUSR) == 0) fail("the file is read-only");
        if (::faccessat(AT_FDCWD, destination_.c_str(), W_OK, AT_EACCESS) != 0) failWithErrno();
        mode_ = static_cast<int>(st.st_mode & 07777);
        owner_ = static_cast<int>(st.st_uid);
        group_ = static_cast<int>(st.st_gid);
    }
    removeLeftovers(
        folder_, kTemporaryPrefix + hashOfName(fs::path(destination_).filename().string()) + "-");

    int fd = -1;
    if (temporary == Temporary::UnnamedWherePossible) {
        fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failWithErrno();
    }
    if (fd >= 0) {
        unnamed_ = true;
    } else {
        // The file system cannot hold a file without a name: it gets one the next save removes
        // should this one be killed.
        do {
            temporary_ = temporaryName();
            fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EEXIST);
        if (fd < 0) {
            temporary_.clear();
            failWithErrno();
        }
    }
    if (mode_ >= 0) {
        // The replacement keeps the replaced file's owner where allowed, and its permissions.
        [[maybe_unused]] const int chowned =
            ::fchown(fd, static_cast<uid_t>(owner_), static_cast<gid_t>(group_));
        ::fchmod(fd, static_cast<mode_t>(mode_));
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        failWithErrno();
    }
}

AtomicFile::~AtomicFile() {
    discard();
    dropOld();
}

std::string AtomicFile::temporaryName() const {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char tail[40];
    std::snprintf(tail, sizeof tail, "-%ld-%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random() & 0xffffffffull));
    return (fs::path(folder_) /
            (kTemporaryPrefix + hashOfName(fs::path(destination_).filename().string()) + tail))
        .string();
}

void AtomicFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFile::fail(const std::string& reason) {
    discard();
    throw Error("Cannot write file " + target_ + ": " + reason);
}

void AtomicFile::failWithErrno() {
    fail(std::strerror(errno));
}

void AtomicFile::write(std::string_view text) {
    if (!file_ || flushed_) throw Error("Cannot write file " + target_ + ": already closed");
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failWithErrno();
}

void AtomicFile::flush() {
    if (!file_ || flushed_) throw Error("Cannot write file " + target_ + ": already closed");
    if (std::fflush(file_) != 0) failWithErrno();
    if (inPlace_) {
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0) failWithErrno();
    } else if (::fsync(::fileno(file_)) != 0) {
        failWithErrno();
    }
    flushed_ = true;
}

void AtomicFile::linkTemporary() {
    const int fd = ::fileno(file_);
    const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        temporary_ = temporaryName();
        if (::linkat(fd, "", AT_FDCWD, temporary_.c_str(), AT_EMPTY_PATH) == 0) return;
        if (errno != EEXIST && ::linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, temporary_.c_str(),
                                        AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST) {
            const int reason = errno;
            temporary_.clear();
            errno = reason;
            failWithErrno();
        }
    }
}

void AtomicFile::replace(bool keepOld) {
    if (!flushed_ || replaced_) throw Error("Cannot write file " + target_ + ": not ready");
    if (inPlace_) {
        replaced_ = true;
        return;
    }
    if (unnamed_) linkTemporary();
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) failWithErrno();

    struct stat st {};
    hadOld_ = ::lstat(destination_.c_str(), &st) == 0;
    // What took the file's place meanwhile is not the user's file to replace.
    if (hadOld_ && !S_ISREG(st.st_mode)) fail("it is no longer a file but a folder or a link");
    if (keepOld && hadOld_) {
        // Swapping the two names keeps the old file whole under the temporary one.
        if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, destination_.c_str(),
                        RENAME_EXCHANGE) == 0) {
            kept_ = temporary_;
            temporary_.clear();
        } else {
            kept_ = temporaryName();
            if (::link(destination_.c_str(), kept_.c_str()) != 0) kept_.clear();
        }
    }
    if (!temporary_.empty()) {
        if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
            const int reason = errno;
            if (!kept_.empty()) ::unlink(kept_.c_str());
            kept_.clear();
            errno = reason;
            failWithErrno();
        }
        temporary_.clear();
    }
    replaced_ = true;
    syncFolder(folder_);
}

void AtomicFile::restore() {
    if (!replaced_ || inPlace_) return;
    if (!kept_.empty())
        ::rename(kept_.c_str(), destination_.c_str());
    else if (!hadOld_)
        ::unlink(destination_.c_str());
    // An old file that could not be kept aside stays replaced: never deleted.
    kept_.clear();
    replaced_ = false;
}

void AtomicFile::dropOld() {
    if (!kept_.empty()) ::unlink(kept_.c_str());
    kept_.clear();
}

void AtomicFile::commit() {
    flush();
    replace(false);
}

void WriteFileAtomically(const std::string& target, std::string_view text) {
    AtomicFile file(target);
    file.write(text);
    file.commit();
}

}  // namespace quelvant
