#pragma once

#include <QPointer>
#include <QString>

#include "shell/Prompter.h"

class QFileDialog;
class QWidget;

namespace quelvant::ui {

// Messages in a modal box with OK; the open dialog and the two save dialogs as file dialogs that
// live for the whole run, so each proposes the name chosen at its last use. No filter, no default
// extension; the open dialog takes a name that does not exist yet, and the save dialogs overwrite
// without asking.
class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent);
    ~QtPrompter() override;

    void message(const std::string& text) override;
    std::optional<std::string> openFile(const std::string& initialDir) override;
    std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                        const std::string& proposedName) override;

    // The wavelength window's save dialog belongs to that window.
    void setWavelengthParent(QWidget* parent) { wavelengthParent_ = parent; }

    // Messages stand in front of the window whose handler runs (nullptr: the main window).
    // Returns the window spoken for until now, to be restored when that handler ends.
    QWidget* speakFor(QWidget* window);

  private:
    struct Remembered {
        QPointer<QFileDialog> dialog;  // owned by its window, made at first use
        QString lastChosen;
    };
    std::optional<std::string> run(Remembered& remembered, QWidget* parent, bool save,
                                   const std::string& initialDir, const std::string& proposedName);

    QWidget* parent_;
    QWidget* wavelengthParent_ = nullptr;
    QWidget* speaker_ = nullptr;
    Remembered open_;
    Remembered mainSave_;
    Remembered wavelengthSave_;
};

}  // namespace quelvant::ui
