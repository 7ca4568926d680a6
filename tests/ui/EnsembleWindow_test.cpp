// The conformer ensemble and the band shape chosen in the windows against one quelvant-cli call
// with the same choices: the same bytes in every saved file.

#include "ui/Unit6/EnsembleWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "cli/CliProcess.h"
#include "ui/BandShapeDialog.h"

namespace quelvant::test {
namespace {

using quelvant::testing::CliRun;
using quelvant::testing::FirstDifference;
using quelvant::testing::RunCli;
namespace fs = std::filesystem;

// When the G09 file is missing the test is skipped rather than failed.
const std::string kCorpus = QUELVANT_CORPUS;
const std::string kG09 = kCorpus + "/cclib__basicGaussian09__dvb_td.out";
const std::string kOrca = kCorpus + "/cclib__basicORCA5.0__dvb_td.out";
const std::string kG16 = kCorpus + "/cclib__basicGaussian16__dvb_td.out";

// Answers the Band Shape dialog once it is open: the profile, then the width typed in cm-1.
void AnswerBandShape(int profile, const QString& fwhmCm) {
    // singleShot(0) runs the answer only once the event loop turns, which happens inside the modal
    // dialog that BandShape1 opens, so this must be called before that trigger.
    QTimer::singleShot(0, [profile, fwhmCm] {
        auto* dialog = qobject_cast<ui::BandShapeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("profile")->setCurrentIndex(profile);
        auto* cm = dialog->findChild<QLineEdit*>("fwhmCm");
        cm->setText(fwhmCm);
        // setText does not emit textEdited, so it is emitted by hand for the dialog to react as to
        // typing.
        emit cm->textEdited(fwhmCm);
        dialog->accept();
    });
}

TEST(EnsembleWindow, WindowAndBatchSaveTheSameBytes) {
    if (!fs::exists(kG09)) GTEST_SKIP() << "no corpus at " << kCorpus;
    TempFolder gui;
    TempFolder cli;
    WindowsFixture f;

    // Table rows follow this order: G09 at 0, ORCA at 1, G16 at 2.
    f.form1().openEnsemble({kG09, kOrca, kG16});
    ui::EnsembleWindow& window = *f.form1().ensembleWindow();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.table()->rowCount(), 3);
    // The ORCA conformer left out, the others weighed at 400 K.
    window.table()->item(1, 0)->setCheckState(Qt::Unchecked);
    window.temperatureEdit()->setText("400");
    // setText alone neither marks the edit modified nor emits editingFinished, so both are done by
    // hand, as typing and leaving would.
    window.temperatureEdit()->setModified(true);
    emit window.temperatureEdit()->editingFinished();
    // Column 5 shows the weights: blank for a left-out row, and percentages with one decimal
    // summing to 100 for the others.
    EXPECT_EQ(window.table()->item(1, 5)->text(), "");
    EXPECT_EQ(window.table()->item(0, 5)->text(), "0.0");  // 6 kcal/mol above the other
    EXPECT_EQ(window.table()->item(2, 5)->text(), "100.0");

    // Profile index 2 must match "pseudo-voigt" in the batch call, with the same width of 2500
    // cm-1.
    AnswerBandShape(2, "2500");
    f.form1().findChild<QAction*>("BandShape1")->trigger();
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    f.prompter.answers.push_back((gui / "energy.txt").string());
    f.form1().findChild<QAction*>("Save1")->trigger();
    f.prompter.answers.push_back((gui / "wavelength.txt").string());
    f.form2().Save1()->trigger();
    f.prompter.answers.push_back((gui / "esi.txt").string());
    f.form1().findChild<QAction*>("Save_ESI_Table")->trigger();
    ASSERT_TRUE(f.prompter.answers.empty()) << "a dialog was not asked for";

    // With "esi/" the batch writes one table per input into that folder, named from the input, so
    // the folder is made first and the GUI's esi.txt is compared with G09's table.
    fs::create_directory(cli / "esi");
    const CliRun run =
        RunCli(QUELVANT_CLI,
               {"-q", "--ensemble", "--temperature", "400", "--band-shape", "pseudo-voigt",
                "--fwhm-cm", "2500", "--energy", "energy.txt", "--wavelength", "wavelength.txt",
                "--esi", "esi/", "--weights", "weights.csv", kG09, kG16},
               cli.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"energy.txt", "wavelength.txt"}) {
        const std::string saved = ReadBytes(gui / name);
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(FirstDifference(ReadBytes(cli / name), saved), "") << name;
    }
    EXPECT_EQ(FirstDifference(ReadBytes(cli / "esi/cclib__basicGaussian09__dvb_td_ESI.txt"),
                              ReadBytes(gui / "esi.txt")),
              "");
    const std::string weights = ReadBytes(cli / "weights.csv");
    EXPECT_EQ(weights.substr(0, weights.find('\n')), "file,energy_hartree,delta_kcal_mol,weight");
    // G09's energy in hartree follows its path in the weights file.
    EXPECT_NE(weights.find(kG09 + ",-382.298543424,"), std::string::npos) << weights;
}

}  // namespace
}  // namespace quelvant::test
