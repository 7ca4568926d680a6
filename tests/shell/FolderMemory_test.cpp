#include "shell/FolderMemory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

namespace fs = std::filesystem;

// The open command's use of the folder memory, with a temporary start directory per test.
class FolderMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override { session_.Folders.StartDir = startDir_.path().string(); }
    // A successful dialog moves the process into the chosen folder; later tests get it back.
    void TearDown() override { fs::current_path(cwd_); }

    // Runs "Open_Gaussian_Log" with the dialog answering `answer` (nothing: cancelled) and
    // returns the folder the dialog was opened in.
    std::string open(std::optional<std::string> answer) {
        prompter_.answers.push_back(std::move(answer));
        OpenGaussianLog(session_, host_);
        return prompter_.asked.back().initialDir;
    }

    std::string dirinf() const { return test::ReadBytes(startDir_ / "dirinf"); }
    void writeDirinf(const std::string& text) { test::WriteBytes(startDir_ / "dirinf", text); }

    const std::string logFolder_ = std::string(QUELVANT_TEST_DATA) + "/logs";
    const std::string log_ = logFolder_ + "/flat_triplets.log";
    const fs::path cwd_ = fs::current_path();
    test::TempFolder startDir_;
    Session session_;
    PlainFields fields_{StartingTexts('.')};
    PlainPrompter prompter_;
    Host host_{fields_, prompter_, nullptr, nullptr};
};

TEST_F(FolderMemoryTest, TheFirstChoiceCreatesDirinfWithOneLine) {
    EXPECT_EQ(open(log_), "");
    EXPECT_EQ(dirinf(), logFolder_ + "\r\n");
    EXPECT_EQ(session_.Folders.LastDir, logFolder_);
    EXPECT_EQ(open(std::nullopt), logFolder_);
}

TEST_F(FolderMemoryTest, ACancelledDialogLeavesDirinfAsItWas) {
    open(std::nullopt);
    EXPECT_FALSE(fs::exists(startDir_ / "dirinf"));
    writeDirinf("/somewhere else\r\n");
    EXPECT_EQ(open(std::nullopt), "/somewhere else");
    EXPECT_EQ(dirinf(), "/somewhere else\r\n");
}

TEST_F(FolderMemoryTest, UsesTheFirstLineOnlyAndRewritesItAsOne) {
    writeDirinf(" /first folder \r\n/second\r\n/third\n");
    EXPECT_EQ(open(log_), " /first folder ");
    EXPECT_EQ(dirinf(), logFolder_ + "\r\n");
}

TEST_F(FolderMemoryTest, AnEmptyFirstLineGivesAnEmptyFolder) {
    session_.Folders.LastDir = "/before";
    writeDirinf("\r\n/second\r\n");
    EXPECT_EQ(open(std::nullopt), "");
    writeDirinf("");
    session_.Folders.LastDir = "/before";
    EXPECT_EQ(open(std::nullopt), "");
}

TEST_F(FolderMemoryTest, AnOpenAfterASaveStartsInTheSavedFilesFolder) {
    const fs::path saved = startDir_ / "results" / "spectrum.txt";
    fs::create_directories(saved.parent_path());
    SaveLastDir(session_.Folders, saved.string());  // what every save does after its dialog
    session_.Folders.LastDir.clear();               // the open reloads it from dirinf
    EXPECT_EQ(open(std::nullopt), saved.parent_path().string());
}

}  // namespace
}  // namespace quelvant
