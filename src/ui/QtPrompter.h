#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>

#include "shell/Prompter.h"

class QFileDialog;
class QWidget;

namespace quelvant::ui {

// Messages in a modal box with OK; the open dialog and the save dialogs as file dialogs that
// live for the whole run, so each proposes the name chosen at its last use. The specified dialogs
// have no filter and no default extension; the figure and CSV dialogs offer their formats and give
// a name typed without an extension the chosen format's. The open dialog takes a name that does
// not exist yet, and the save dialogs overwrite without asking.
class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent);
    ~QtPrompter() override;

    void message(const std::string& text) override;
    std::optional<std::string> openFile(const std::string& initialDir) override;
    std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                        const std::string& proposedName) override;
    // A small modal list of the three units, nm first.
    std::optional<MeasuredXUnit> chooseXUnit(const std::string& path) override;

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
    // formats: the name filters offered ("SVG (*.svg)"); none for the specified dialogs.
    std::optional<std::string> run(Remembered& remembered, QWidget* parent, bool save,
                                   const std::string& initialDir, const std::string& proposedName,
                                   const QStringList& formats = {});

    QWidget* parent_;
    QWidget* wavelengthParent_ = nullptr;
    QWidget* speaker_ = nullptr;
    Remembered open_;
    Remembered mainSave_;
    Remembered wavelengthSave_;
    std::map<SaveDialog, Remembered> outputSaves_;  // the figures' and the CSV files'
};

}  // namespace quelvant::ui
