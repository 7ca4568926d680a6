/*
 * Shows the shell's modal dialogs: plain-text messages, the choice of a unit for a measured file's
 * x values, and file dialogs for opening and saving. Each file dialog is built at its first use in
 * run and kept in a Remembered slot with the name last chosen in it, so later calls reuse the
 * dialog and propose that name. The open dialog and the main and wavelength save dialogs have
 * fixed slots; the figure and CSV dialogs get one slot per kind in a map. speakFor picks the
 * window that messages and the unit dialog stand in front of. Each dialog calls
 * ReleaseRepeatingButtons before it opens. Chosen names come back with native separators, in the
 * file system's encoding.
 */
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

// The formats our own save dialogs offer, as name filters; the specified dialogs offer none.
QStringList FormatsOf(Prompter::SaveDialog dialog) {
    // Figure dialogs list SVG first, so it is the filter used when a name matches none; the two
    // specified dialogs get an empty list and so no filters.
    switch (dialog) {
        case Prompter::SaveDialog::EnergyFigure:
        case Prompter::SaveDialog::WavelengthFigure:
        case Prompter::SaveDialog::EcdFigure:
            return {"SVG (*.svg)", "PDF (*.pdf)", "PNG (*.png)"};
        case Prompter::SaveDialog::EnergyCsv:
        case Prompter::SaveDialog::WavelengthCsv:
        case Prompter::SaveDialog::EcdCsv:
        case Prompter::SaveDialog::StatesCsv:
            return {"CSV (*.csv)"};
        case Prompter::SaveDialog::Main:
        case Prompter::SaveDialog::Wavelength:
            break;
    }
    return {};
}

// "SVG (*.svg)" -> "svg".
QString ExtensionOf(const QString& filter) {
    const qsizetype star = filter.indexOf("*.");
    // For "SVG (*.svg)" the star is at 5, mid(7) gives "svg)", and chopping the bracket leaves
    // "svg"; a filter without "*." gives an empty extension.
    return star < 0 ? QString() : filter.mid(star + 2).chopped(1);
}

// The filter whose extension the name has, or the first.
QString FilterFor(const QStringList& filters, const QString& name) {
    // The suffix is lowercased, so "plot.PDF" picks the PDF filter; an empty name, or one with no
    // or an unknown suffix, gets the first filter, and an empty list gives an empty QString.
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const QString& filter : filters)
        if (ExtensionOf(filter) == suffix) return filter;
    return filters.value(0);
}
}  // namespace

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {}

QtPrompter::~QtPrompter() {
    // A QPointer reads as null once its dialog has gone with its parent window, so only dialogs
    // still alive are deleted.
    for (Remembered* r : {&open_, &mainSave_, &wavelengthSave_}) delete r->dialog.data();
    for (auto& [kind, r] : outputSaves_) delete r.dialog.data();
}

QWidget* QtPrompter::speakFor(QWidget* window) {
    QWidget* before = speaker_;
    // Swapping and returning the old window lets nested handlers restore the windows in reverse
    // order.
    speaker_ = window;
    return before;
}

std::optional<MeasuredXUnit> QtPrompter::chooseXUnit(const std::string& path) {
    ReleaseRepeatingButtons();
    const QStringList units{"nm", "eV", "cm-1"};
    QInputDialog dialog(speaker_ ? speaker_ : parent_);
    // A title short enough for the frame of a small dialog; the text says the rest.
    dialog.setWindowTitle("Unit of the x values");
    dialog.setLabelText(toQt(path) + "\nnames no unit for its x values. They are in:");
    dialog.setComboBoxItems(units);
    dialog.setComboBoxEditable(false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QString chosen = dialog.textValue();
    // The list is not editable, so the choice is one of the three texts; anything but eV or cm-1
    // maps to nanometres.
    if (chosen == units[1]) return MeasuredXUnit::ElectronVolt;
    if (chosen == units[2]) return MeasuredXUnit::Wavenumber;
    return MeasuredXUnit::Nanometre;
}

void QtPrompter::message(const std::string& text) {
    ReleaseRepeatingButtons();
    QMessageBox box(speaker_ ? speaker_ : parent_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(toQt(text));
    // Plain text shows characters such as < and & as written.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<std::string> QtPrompter::openFile(const std::string& initialDir) {
    // The open dialog always belongs to the main window and offers no formats.
    return run(open_, parent_, false, initialDir, {});
}

std::optional<std::string> QtPrompter::saveFile(SaveDialog dialog, const std::string& initialDir,
                                                const std::string& proposedName) {
    // Until setWavelengthParent is called, the wavelength dialogs belong to the main window.
    QWidget* const wavelengthWindow = wavelengthParent_ ? wavelengthParent_ : parent_;
    switch (dialog) {
        case SaveDialog::Main:
            return run(mainSave_, parent_, true, initialDir, proposedName);
        case SaveDialog::Wavelength:
            return run(wavelengthSave_, wavelengthWindow, true, initialDir, proposedName);
        case SaveDialog::WavelengthFigure:
        case SaveDialog::WavelengthCsv:
            // Indexing the map makes an empty slot on a kind's first use.
            return run(outputSaves_[dialog], wavelengthWindow, true, initialDir, proposedName,
                       FormatsOf(dialog));
        case SaveDialog::EnergyFigure:
        case SaveDialog::EnergyCsv:
        case SaveDialog::EcdFigure:
        case SaveDialog::EcdCsv:
        case SaveDialog::StatesCsv:
            // These kinds fall through to the main-window call below.
            break;
    }
    return run(outputSaves_[dialog], parent_, true, initialDir, proposedName, FormatsOf(dialog));
}

std::optional<std::string> QtPrompter::run(Remembered& remembered, QWidget* parent, bool save,
                                           const std::string& initialDir,
                                           const std::string& proposedName,
                                           const QStringList& formats) {
    ReleaseRepeatingButtons();
    // Parent, mode and filters are fixed when the dialog is built, and later calls reuse the same
    // dialog whatever they pass.
    if (!remembered.dialog) {
        remembered.dialog = new QFileDialog(parent);
        QFileDialog& d = *remembered.dialog;
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::AnyFile);
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!formats.isEmpty()) {
            d.setNameFilters(formats);
            // With the dialog as the context, the connection ends with it; choosing another filter
            // makes its extension the default.
            QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filter) {
                d.setDefaultSuffix(ExtensionOf(filter));
            });
        }
    }
    QFileDialog& dialog = *remembered.dialog;
    if (!initialDir.empty()) dialog.setDirectory(toQt(initialDir));
    // An empty proposed name reuses the last chosen one: after saving "a.pdf", the next call with
    // "" proposes a.pdf and selects the PDF filter.
    const QString proposal = proposedName.empty() ? remembered.lastChosen : toQt(proposedName);
    if (!formats.isEmpty()) {
        const QString filter = FilterFor(formats, proposal);
        dialog.selectNameFilter(filter);
        dialog.setDefaultSuffix(ExtensionOf(filter));
    }
    // A proposal with a folder of its own opens the dialog there, as a full path does.
    dialog.selectFile(proposal.isEmpty() ? QString() : proposal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList selected = dialog.selectedFiles();
    if (selected.isEmpty()) return std::nullopt;
    QString chosen = selected.front();
    // A name typed without an extension takes the chosen format's.
    if (!formats.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += "." + ExtensionOf(dialog.selectedNameFilter());
    // Only the file name is remembered; the folder comes from initialDir or from the dialog's own
    // state.
    remembered.lastChosen = QFileInfo(chosen).fileName();
    // encodeName gives the file system's encoding, which matches the 8-bit text the rest of the
    // shell passes.
    return QFile::encodeName(QDir::toNativeSeparators(chosen)).toStdString();
}

}  // namespace quelvant::ui
