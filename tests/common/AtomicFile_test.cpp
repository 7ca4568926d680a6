// Saving: what a save does to the files around its target, beyond writing the bytes.

#include "common/AtomicFile.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/AtomicFileSet.h"
#include "common/Error.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;

class SaveTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        return dir.write(name, bytes);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string messageOf(const std::function<void()>& save) const {
        try {
            save();
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }

    test::TempFolder dir;
};

// A link is followed to the file it points to, also when that file is not there yet.
TEST_F(SaveTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
    fs::create_directories(dir / "real");
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing file" : "file not there yet");
        const std::string file = path("real/spectrum.txt");
        fs::remove(file);
        if (existing) write("real/spectrum.txt", "old");
        fs::remove(dir / "link.txt");
        fs::create_symlink("real/spectrum.txt", dir / "link.txt");

        WriteFileAtomically(path("link.txt"), "new\r\n");
        EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
        EXPECT_EQ(fs::read_symlink(dir / "link.txt"), "real/spectrum.txt");
        EXPECT_EQ(ReadBytes(file), "new\r\n");
        EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "real"}));
    }
}

// The owner's write bit decides, as root is allowed to write anything.
TEST_F(SaveTest, AReadOnlyFileIsNeverReplaced) {
    const struct {
        fs::perms perms;
        bool readOnly;
    } cases[] = {{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
                 {fs::perms::owner_read | fs::perms::group_write | fs::perms::others_write, true},
                 {fs::perms::owner_write, false},
                 {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.perms));
        const std::string file = write("out.txt", "old");
        fs::permissions(file, c.perms);
        const std::string message = messageOf([&] { WriteFileAtomically(file, "new"); });
        if (c.readOnly) {
            EXPECT_EQ(message, "Cannot write file " + file + ": the file is read-only");
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(ReadBytes(file), "old");
        } else {
            EXPECT_EQ(message, "no error");
            // The replacement keeps the permissions of the file it replaced.
            EXPECT_EQ(fs::status(file).permissions(), c.perms);
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(ReadBytes(file), "new");
        }
        fs::remove(file);
        EXPECT_TRUE(names().empty());
    }
}

TEST_F(SaveTest, NamesUpToTheSystemLimitCanBeWritten) {
    const std::string name(NAME_MAX, 'n');
    write(name, "old");
    WriteFileAtomically(path(name), "new");
    EXPECT_EQ(ReadBytes(path(name)), "new");
    EXPECT_EQ(names(), std::vector<std::string>{name});
}

TEST_F(SaveTest, SeveralFilesAreWrittenOrNoneIs) {
    const std::string a = write("a.txt", "old a");
    const std::string b = path("b.txt");
    WriteFilesTogether({{a, "new a"}, {b, "new b"}});
    EXPECT_EQ(ReadBytes(a), "new a");
    EXPECT_EQ(ReadBytes(b), "new b");

    // Failing before anything was replaced: on the full device (written only after the files
    // were flushed), at a read-only file, in a missing folder.
    const std::string readOnly = write("ro.txt", "ro");
    fs::permissions(readOnly, fs::perms::owner_read);
    for (const std::string& bad : {std::string("/dev/full"), readOnly, path("no/such/c.txt")}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(WriteFilesTogether({{a, "newer a"}, {b, "newer b"}, {bad, "x"}}), Error);
        EXPECT_EQ(ReadBytes(a), "new a");
        EXPECT_EQ(ReadBytes(b), "new b");
        EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "ro.txt"}));
    }
}

// When a later file cannot take its place, the earlier ones get their old contents back, and a
// file that was not there before is gone again.
TEST_F(SaveTest, AFailedRenameRestoresTheFilesAlreadyReplaced) {
    const std::string existing = write("existing.txt", "old");
    const std::string fresh = path("fresh.txt");
    const std::string last = write("last.txt", "old last");
    AtomicFile first(existing), second(fresh), third(last);
    for (AtomicFile* f : {&first, &second, &third}) {
        f->write("new");
        f->flush();
    }
    first.replace(true);
    second.replace(true);
    EXPECT_EQ(ReadBytes(existing), "new");
    // A folder where the last file was: it cannot be renamed over.
    fs::remove(last);
    fs::create_directories(dir / "last.txt/inside");
    EXPECT_THROW(third.replace(true), Error);
    second.restore();
    first.restore();
    EXPECT_EQ(ReadBytes(existing), "old");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(names(), (std::vector<std::string>{"existing.txt", "last.txt"}));
}

// Where the temporary file must have a name, a save killed while writing leaves it behind; the
// next save of the same target removes it, but not the temporary file of another target nor that
// of a save still running.
TEST_F(SaveTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const std::string target = write("out.txt", "old");
    const std::string other = path("other.txt");
    const auto leftovers = [&] {
        std::vector<std::string> out;
        for (const std::string& name : names())
            if (name.starts_with(".quelvant-")) out.push_back(name);
        return out;
    };
    const auto saveNamed = [](const std::string& file, const std::string& text) {
        AtomicFile save(file, AtomicFile::Temporary::Named);
        save.write(text);
        save.commit();
    };
    for (const std::string& file : {target, other}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                AtomicFile save(file, AtomicFile::Temporary::Named);
                save.write("half");
                save.flush();
                ::raise(SIGKILL);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // What the leftovers hold, sorted: a name may be taken again once it is free.
    const auto leftoverTexts = [&] {
        std::vector<std::string> out;
        for (const std::string& name : leftovers()) out.push_back(ReadBytes(dir / name));
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(leftoverTexts(), (std::vector<std::string>{"half", "half"}));

    {
        AtomicFile running(target, AtomicFile::Temporary::Named);
        running.write("running");
        running.flush();
        saveNamed(target, "new");
        EXPECT_EQ(ReadBytes(target), "new");
        // The killed save of the target is gone, that of the other target and the running save's
        // file are there.
        EXPECT_EQ(leftoverTexts(), (std::vector<std::string>{"half", "running"}));
    }
    EXPECT_EQ(leftovers().size(), 1u);
    saveNamed(other, "other");
    EXPECT_EQ(ReadBytes(other), "other");
    EXPECT_EQ(names(), (std::vector<std::string>{"other.txt", "out.txt"}));
}

// Several files saved together, the save killed after each number of renames: every target holds
// its old or its new text whole, and no file of the save is left beside them, neither the old
// texts nor temporary files.
TEST_F(SaveTest, AKillDuringTheRenamesLeavesNothingBehind) {
    constexpr std::size_t kFiles = 6;
    for (const std::size_t killAfter : {std::size_t{1}, std::size_t{3}, kFiles - 1}) {
        SCOPED_TRACE(killAfter);
        std::vector<PlannedFile> files;
        for (std::size_t i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            // Every other target exists before the save.
            if (i % 2 == 0) write(name, "old " + std::to_string(i));
            files.push_back({path(name), "new " + std::to_string(i)});
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                WriteFilesTogether(files, [killAfter](std::size_t replaced) {
                    if (replaced == killAfter) ::raise(SIGKILL);
                });
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        std::vector<std::string> present;
        for (std::size_t i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            const std::string id = std::to_string(i);
            if (i < killAfter) {
                EXPECT_EQ(ReadBytes(dir / name), "new " + id);
                present.push_back(name);
            } else if (i % 2 == 0) {
                EXPECT_EQ(ReadBytes(dir / name), "old " + id);
                present.push_back(name);
            }
        }
        std::sort(present.begin(), present.end());
        EXPECT_EQ(names(), present);
        for (const std::string& name : names()) fs::remove(dir / name);
    }
}

}  // namespace
}  // namespace quelvant
