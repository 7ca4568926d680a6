#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/Error.h"

namespace quelvant {

namespace fs = std::filesystem;

namespace {

// Temporary names are "<prefix><hash of the target's name>-<slot>": the same length for every
// target whatever its name, and few enough per target that a save finds what a killed save left
// by trying them, without listing a folder that may hold many thousands of files. The process
// writing a temporary file holds a lock on it for as long as it lives; a temporary file nobody
// holds is a killed save's.
constexpr const char* kTemporaryPrefix = ".quelvant-";
constexpr int kMaxLinkDepth = 40;
// Slots are tried up to this many past the last one found taken, so that a gap left by a save
// that ended meanwhile does not hide a leftover behind it.
constexpr int kSlotLookahead = 4;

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

std::string slotName(const std::string& prefix, int slot) {
    return prefix + std::to_string(slot);
}

// Removes the temporary file at `path` if no living save holds it. Only the file that was locked
// is removed: a save that took the name meanwhile keeps its own.
void removeIfAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

// What a save of the same target killed before it could clean up left in the folder.
void removeLeftovers(const std::string& prefix) {
    for (int slot = 0, free = 0; free < kSlotLookahead; ++slot) {
        const std::string path = slotName(prefix, slot);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            ++free;
            continue;
        }
        free = 0;
        if (S_ISREG(st.st_mode)) removeIfAbandoned(path);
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
    prefix_ = (fs::path(folder_) /
               (kTemporaryPrefix + hashOfName(fs::path(destination_).filename().string()) + "-"))
                  .string();
    removeLeftovers(prefix_);

    int fd = -1;
    if (temporary == Temporary::UnnamedWherePossible) {
        fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failWithErrno();
    }
    if (fd >= 0) {
        // Locked before it has a name, so that no other save ever sees it unheld.
        unnamed_ = true;
        ::flock(fd, LOCK_EX);
    } else {
        // The file system cannot hold a file without a name: it gets one the next save removes
        // should this one be killed.
        fd = createNamedTemporary();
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

// A named temporary file in the first free slot, locked. A save that cleans up may take the
// fresh file for a leftover between its creation and its lock; then it is made again.
int AtomicFile::createNamedTemporary() {
    for (int slot = 0;; ++slot) {
        const std::string path = slotName(prefix_, slot);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            failWithErrno();
        }
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            temporary_ = path;
            return fd;
        }
        ::close(fd);
        slot = -1;
    }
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

// Gives the unnamed file a name in the first free slot; it is locked already.
void AtomicFile::linkTemporary() {
    const int fd = ::fileno(file_);
    const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
    for (int slot = 0;; ++slot) {
        const std::string path = slotName(prefix_, slot);
        if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST &&
             ::linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)) {
            temporary_ = path;
            return;
        }
        if (errno != EEXIST) failWithErrno();
    }
}

void AtomicFile::replace(bool keepOld) {
    if (!flushed_ || replaced_) throw Error("Cannot write file " + target_ + ": not ready");
    if (inPlace_) {
        replaced_ = true;
        return;
    }
    struct stat st {};
    hadOld_ = ::lstat(destination_.c_str(), &st) == 0;
    // What took the file's place meanwhile is not the user's file to replace.
    if (hadOld_ && !S_ISREG(st.st_mode)) fail("it is no longer a file but a folder or a link");
    // The old file is kept open, not under a name: a save killed from here on leaves nothing of
    // it behind, and restore() can still write it back.
    if (keepOld && hadOld_) old_ = ::open(destination_.c_str(), O_RDONLY | O_CLOEXEC);

    // The name lives only from here to the rename; the lock tells the next save whether a file
    // left under it belongs to a living save.
    if (unnamed_) linkTemporary();
    if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        const int reason = errno;
        dropOld();
        errno = reason;
        failWithErrno();
    }
    temporary_.clear();
    // Closing lets the lock go; the bytes are on disk since flush().
    std::fclose(file_);
    file_ = nullptr;
    replaced_ = true;
    syncFolder(folder_);
}

void AtomicFile::restore() {
    if (!replaced_ || inPlace_) return;
    replaced_ = false;
    if (!hadOld_) {
        ::unlink(destination_.c_str());
        return;
    }
    // An old file that could not be kept open stays replaced: never deleted.
    if (old_ < 0) return;
    try {
        AtomicFile back(destination_);
        char buffer[1 << 16];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(old_, buffer, sizeof buffer, at);
            if (got < 0) throw Error("Cannot read back " + destination_);
            if (got == 0) break;
            back.write(std::string_view(buffer, static_cast<std::size_t>(got)));
            at += got;
        }
        back.commit();
    } catch (const Error&) {
        // The new file stays where the old one could not be written back.
    }
    dropOld();
}

void AtomicFile::dropOld() {
    if (old_ >= 0) ::close(old_);
    old_ = -1;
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
