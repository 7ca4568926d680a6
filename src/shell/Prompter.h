#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quelvant {

// The modal dialogs a command may need: a message with OK, the open dialog and the save dialogs.
class Prompter {
  public:
    enum class SaveDialog { Main, Wavelength };

    virtual ~Prompter() = default;
    virtual void message(const std::string& text) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const std::string& initialDir) = 0;
    // proposedName empty: the dialog proposes what it proposed at its last use.
    virtual std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                                const std::string& proposedName) = 0;
};

// Answers from a queue and records what was asked: the batch front end's and the tests'.
// An empty queue answers "cancelled".
class PlainPrompter : public Prompter {
  public:
    struct Asked {
        std::string initialDir;
        std::string proposedName;
    };

    void message(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> openFile(const std::string& initialDir) override;
    std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                        const std::string& proposedName) override;

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> messages;
    std::vector<Asked> asked;
};

}  // namespace quelvant
