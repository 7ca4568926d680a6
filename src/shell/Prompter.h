#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "input/MeasuredSpectrum.h"

namespace quelvant {

// The modal dialogs a command may need: a message with OK, the open dialog and the save dialogs.
class Prompter {
  public:
    // Each save dialog remembers its own last choice; the figure and CSV dialogs are apart from
    // the spectrum files' so that a figure's name is never proposed for a spectrum file.
    enum class SaveDialog {
        Main,
        Wavelength,
        EnergyFigure,
        WavelengthFigure,
        EnergyCsv,
        WavelengthCsv,
        EcdFigure,
        EcdCsv,
        StatesCsv
    };

    virtual ~Prompter() = default;
    virtual void message(const std::string& text) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const std::string& initialDir) = 0;
    // proposedName empty: the dialog proposes what it proposed at its last use.
    virtual std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                                const std::string& proposedName) = 0;
    // The x unit of a measured spectrum whose file names none, or nothing when cancelled.
    virtual std::optional<MeasuredXUnit> chooseXUnit(const std::string& path) = 0;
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
    std::optional<MeasuredXUnit> chooseXUnit(const std::string& path) override;

    std::deque<std::optional<std::string>> answers;
    std::deque<std::optional<MeasuredXUnit>> unitAnswers;  // empty: cancelled
    std::vector<std::string> unitQuestions;                // the paths asked about
    std::vector<std::string> messages;
    std::vector<Asked> asked;
};

}  // namespace quelvant
