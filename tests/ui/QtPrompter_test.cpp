// The real dialogs, answered from a timer while they run modally.
#include "ui/QtPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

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
// overwriting, and none has a filter or a default extension.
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
