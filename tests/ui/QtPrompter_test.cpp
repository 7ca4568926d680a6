// The real dialogs, answered from a timer while they run modally.
#include "ui/QtPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace quelvant::ui {
namespace {

// Runs answer on the modal dialog of type T as soon as it is up.
template <typename T>
void WhenUp(std::function<void(T&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

std::string Path(const QTemporaryDir& dir, const char* name) {
    return QDir::toNativeSeparators(dir.filePath(name)).toStdString();
}

TEST(QtPrompter, MessageIsAModalBoxWithOk) {
    QWidget parent;
    QtPrompter prompter(&parent);
    QString shown;
    QMessageBox::StandardButtons buttons;
    WhenUp<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        buttons = box.standardButtons();
        box.button(QMessageBox::Ok)->click();
    });
    prompter.message("Sigma must be positive!!");
    EXPECT_EQ(shown, "Sigma must be positive!!");
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

// Each save dialog proposes the name chosen at its own last use; neither asks before
// overwriting, and the two spectrum files' dialogs have no filter and no default extension.
TEST(QtPrompter, SaveDialogsRememberTheirOwnLastName) {
    QTemporaryDir dir;
    QWidget parent;
    QtPrompter prompter(&parent);
    const std::string folder = dir.path().toStdString();

    WhenUp<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(d.defaultSuffix().isEmpty());
        EXPECT_EQ(d.directory().absolutePath(), QDir(dir.path()).absolutePath());
        d.selectFile(dir.filePath("spectrum.dat"));
        static_cast<QDialog&>(d).accept();  // as the dialog's own button does
    });
    EXPECT_EQ(prompter.saveFile(Prompter::SaveDialog::Main, folder, ""), Path(dir, "spectrum.dat"));

    QStringList proposedAgain;
    WhenUp<QFileDialog>([&](QFileDialog& d) {
        proposedAgain = d.selectedFiles();
        d.reject();
    });
    EXPECT_EQ(prompter.saveFile(Prompter::SaveDialog::Main, folder, ""), std::nullopt);
    ASSERT_EQ(proposedAgain.size(), 1);
    EXPECT_TRUE(proposedAgain[0].endsWith("spectrum.dat"));

    QStringList wavelengthProposal;
    WhenUp<QFileDialog>([&](QFileDialog& d) {
        wavelengthProposal = d.selectedFiles();
        d.reject();
    });
    EXPECT_EQ(prompter.saveFile(Prompter::SaveDialog::Wavelength, folder, ""), std::nullopt);
    for (const QString& file : wavelengthProposal) EXPECT_FALSE(file.endsWith("spectrum.dat"));

    // A proposal given by the command (the ESI table's name) wins over the remembered one.
    QStringList esiProposal;
    WhenUp<QFileDialog>([&](QFileDialog& d) {
        esiProposal = d.selectedFiles();
        d.reject();
    });
    prompter.saveFile(Prompter::SaveDialog::Main, folder, Path(dir, "mol_ESI.txt"));
    ASSERT_EQ(esiProposal.size(), 1);
    EXPECT_TRUE(esiProposal[0].endsWith("mol_ESI.txt"));
}

// The figure and CSV dialogs offer their formats; a name typed without an extension gets the
// chosen format's, one typed with an extension keeps it.
TEST(QtPrompter, FigureAndCsvDialogsOfferTheirFormatsAndAppendTheChosenOne) {
    struct Case {
        Prompter::SaveDialog dialog;
        const char* proposed;
        QStringList filters;
        const char* expectedFilter;  // selected for the proposal
        const char* chosenFilter;    // then chosen by the user
        const char* typed;
        const char* saved;
    };
    const QStringList figures{"SVG (*.svg)", "PDF (*.pdf)", "PNG (*.png)"};
    const QStringList csv{"CSV (*.csv)"};
    const std::vector<Case> cases{{Prompter::SaveDialog::EnergyFigure, "mol_energy.svg", figures,
                                   "SVG (*.svg)", "PDF (*.pdf)", "plot", "plot.pdf"},
                                  {Prompter::SaveDialog::WavelengthFigure, "mol_wavelength.png",
                                   figures, "PNG (*.png)", "PNG (*.png)", "plot", "plot.png"},
                                  {Prompter::SaveDialog::EnergyFigure, "mol_energy.svg", figures,
                                   "SVG (*.svg)", "SVG (*.svg)", "plot.pdf", "plot.pdf"},
                                  {Prompter::SaveDialog::WavelengthCsv, "mol_wavelength.csv", csv,
                                   "CSV (*.csv)", "CSV (*.csv)", "table", "table.csv"}};
    QTemporaryDir dir;
    QWidget parent;
    QtPrompter prompter(&parent);
    for (const Case& c : cases) {
        QStringList filters;
        QString proposedFilter;
        WhenUp<QFileDialog>([&](QFileDialog& d) {
            filters = d.nameFilters();
            proposedFilter = d.selectedNameFilter();
            d.selectNameFilter(c.chosenFilter);
            emit d.filterSelected(c.chosenFilter);  // as choosing it in the dialog does
            // Typed into the name field, as the user does.
            if (auto* name = d.findChild<QLineEdit*>("fileNameEdit"))
                name->setText(c.typed);
            else
                d.selectFile(dir.filePath(c.typed));
            static_cast<QDialog&>(d).accept();
        });
        EXPECT_EQ(prompter.saveFile(c.dialog, dir.path().toStdString(), c.proposed),
                  Path(dir, c.saved))
            << c.typed;
        EXPECT_EQ(filters, c.filters);
        EXPECT_EQ(proposedFilter, c.expectedFilter) << c.proposed;
    }
}

TEST(QtPrompter, OpenDialogTakesANameThatDoesNotExist) {
    QTemporaryDir dir;
    QWidget parent;
    QtPrompter prompter(&parent);
    WhenUp<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_TRUE(d.nameFilters().isEmpty() || d.nameFilters() == QStringList{"All Files (*)"});
        d.selectFile(dir.filePath("not_yet.log"));
        static_cast<QDialog&>(d).accept();  // as the dialog's own button does
    });
    EXPECT_EQ(prompter.openFile(dir.path().toStdString()), Path(dir, "not_yet.log"));
}

}  // namespace
}  // namespace quelvant::ui
