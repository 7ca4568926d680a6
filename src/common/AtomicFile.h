#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quelvant {

// Writes an output file so that a failure never leaves a truncated file where the user's file
// was: the text goes to a temporary file in the target's folder, which replaces the target only
// when it has been flushed to disk without error.
//
// - A target that exists but is no regular file (a device such as /dev/null) is written in place,
//   since it cannot be replaced.
// - A symbolic link is followed: the file it points to is replaced, and the link stays a link.
// - An existing file without write permission for its owner (or, for an ordinary user, one the
//   user may not write) is read-only: it is never replaced, and the save is an Error naming it.
// - The temporary file has no name while it is written where the file system allows it, and the
//   file it replaces is kept aside open, not under a name, so a program killed while saving
//   leaves nothing behind; the temporary file's name lives only from just before its rename to
//   the rename, or, where the file system needs one, while it is written. That name has a fixed
//   length whatever the target's (so names up to the system's limit can be written), and the next
//   save of the same target removes what a killed save left by trying the few names a save of
//   that target can take, without listing the folder.
class AtomicFile {
  public:
    // Where the temporary file is kept while it is written. Named makes it a file with a name
    // even where the file system could do without, so that tests can try what such a file
    // system gets.
    enum class Temporary { UnnamedWherePossible, Named };

    explicit AtomicFile(std::string target, Temporary temporary = Temporary::UnnamedWherePossible);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view text);
    // flush() and replace(false): the target now holds the text.
    void commit();

    // The steps of commit(), for several files that are committed together.
    // Everything written is on disk (or delivered to the device); only the rename remains.
    void flush();
    // Puts the new file in the target's place. With keepOld, the file it replaces is kept open
    // until restore() or dropOld().
    void replace(bool keepOld);
    // Undoes replace(true): the old file's contents are back (as a new file with its
    // permissions), or the target is gone when there was none.
    void restore();
    void dropOld();

    // The file that is written: the target with its symbolic links followed.
    const std::string& destination() const { return destination_; }

  private:
    [[noreturn]] void fail(const std::string& reason);
    [[noreturn]] void failWithErrno();
    void discard();
    int createNamedTemporary();
    void linkTemporary();

    std::string target_;       // as given, for messages
    std::string destination_;  // links followed
    std::string folder_;
    std::FILE* file_ = nullptr;
    bool inPlace_ = false;
    bool flushed_ = false;
    bool unnamed_ = false;   // an O_TMPFILE file, named only at replace()
    std::string prefix_;     // of the temporary file's name, before its slot number
    std::string temporary_;  // the temporary file's path once it has a name
    int old_ = -1;           // the replaced file, kept open by replace(true)
    bool replaced_ = false;
    bool hadOld_ = false;
    int mode_ = -1;  // the replaced file's permissions, given to the new one
    int owner_ = -1, group_ = -1;
};

// The whole text as one file, by the same rule.
void WriteFileAtomically(const std::string& target, std::string_view text);

}  // namespace quelvant
