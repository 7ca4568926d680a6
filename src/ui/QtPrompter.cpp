#include "ui/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/StrandedButtons.h"

namespace quelvant::ui {

namespace {
QString toQt(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {}

QtPrompter::~QtPrompter() {
    for (Remembered* r : {&open_, &mainSave_, &wavelengthSave_}) delete r->dialog.data();
    for (auto& [kind, r] : outputSaves_) delete r.dialog.data();
}

QWidget* QtPrompter::speakFor(QWidget* window) {
    QWidget* before = speaker_;
    speaker_ = window;
    return before;
}

std::optional<MeasuredXUnit> QtPrompter::chooseXUnit(const std::string& path) {
    ReleaseRepeatingButtons();
    const QStringList units{"nm", "eV", "cm-1"};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        speaker_ ? speaker_ : parent_, "Unit of the experimental spectrum",
        toQt(path) + "\nnames no unit for its x values. They are in:", units, 0, false, &ok);
    if (!ok) return std::nullopt;
    if (chosen == units[1]) return MeasuredXUnit::ElectronVolt;
    if (chosen == units[2]) return MeasuredXUnit::Wavenumber;
    return MeasuredXUnit::Nanometre;
}

void QtPrompter::message(const std::string& text) {
    ReleaseRepeatingButtons();
    QMessageBox box(speaker_ ? speaker_ : parent_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(toQt(text));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<std::string> QtPrompter::openFile(const std::string& initialDir) {
    return run(open_, parent_, false, initialDir, {});
}

std::optional<std::string> QtPrompter::saveFile(SaveDialog dialog, const std::string& initialDir,
                                                const std::string& proposedName) {
    QWidget* const wavelengthWindow = wavelengthParent_ ? wavelengthParent_ : parent_;
    switch (dialog) {
        case SaveDialog::Main:
            return run(mainSave_, parent_, true, initialDir, proposedName);
        case SaveDialog::Wavelength:
            return run(wavelengthSave_, wavelengthWindow, true, initialDir, proposedName);
        case SaveDialog::WavelengthFigure:
        case SaveDialog::WavelengthCsv:
            return run(outputSaves_[dialog], wavelengthWindow, true, initialDir, proposedName);
        case SaveDialog::EnergyFigure:
        case SaveDialog::EnergyCsv:
        case SaveDialog::EcdFigure:
        case SaveDialog::EcdCsv:
        case SaveDialog::StatesCsv:
            break;
    }
    return run(outputSaves_[dialog], parent_, true, initialDir, proposedName);
}

std::optional<std::string> QtPrompter::run(Remembered& remembered, QWidget* parent, bool save,
                                           const std::string& initialDir,
                                           const std::string& proposedName) {
    ReleaseRepeatingButtons();
    if (!remembered.dialog) {
        remembered.dialog = new QFileDialog(parent);
        QFileDialog& d = *remembered.dialog;
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::AnyFile);
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    QFileDialog& dialog = *remembered.dialog;
    if (!initialDir.empty()) dialog.setDirectory(toQt(initialDir));
    const QString proposal = proposedName.empty() ? remembered.lastChosen : toQt(proposedName);
    // A proposal with a folder of its own opens the dialog there, as a full path does.
    dialog.selectFile(proposal.isEmpty() ? QString() : proposal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    remembered.lastChosen = QFileInfo(chosen.front()).fileName();
    return QFile::encodeName(QDir::toNativeSeparators(chosen.front())).toStdString();
}

}  // namespace quelvant::ui
