// The ECD window driven as a user would: opened from the main window's menu after a chiral log
// was loaded and drawn, its pictures, its gauge choice, its following the main window's fields,
// and its saves against one quelvant-cli call with the same values.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <string>

#include "WindowsFixture.h"
#include "cli/CliProcess.h"
#include "ui/Unit6/TForm6.h"

namespace quelvant::test {
namespace {

using quelvant::testing::CliRun;
using quelvant::testing::FirstDifference;
using quelvant::testing::RunCli;
namespace fs = std::filesystem;

// A log whose states carry rotatory strengths; kPlain carries none.
const std::string kChiral =
    (fs::path(QUELVANT_TEST_DATA) / "ecd" / "longddda__Gaussian16-A.03__molecule_1_ECD.log")
        .string();
const std::string kPlain = (fs::path(QUELVANT_TEST_DATA) / "cli" / "three_states.log").string();

void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Button1 draws what was just loaded.
void LoadAndDraw(WindowsFixture& f, const std::string& log) {
    f.prompter.answers.push_back(log);
    f.form1().findChild<QAction*>("OpenGaussianLog1")->trigger();
    f.form1().findChild<QPushButton*>("Button1")->click();
}

// A label holding no pixmap gives a null image, which the test of the plain log checks.
QImage Picture(const QLabel* view) {
    return view->pixmap().toImage();
}

// How many pixels are clearly coloured (not grey, black or white): the state bars.
int ColouredPixels(const QImage& image) {
    // A pixel counts when its largest and smallest channels differ by more than 80: (200, 40, 40)
    // differs by 160 and counts, while grey (128, 128, 128) differs by 0 and does not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) -
                    std::min({c.red(), c.green(), c.blue()}) >
                80)
                ++count;
        }
    return count;
}

TEST(EcdWindow, DrawsBothViewsAndFollowsTheGaugeAndTheFields) {
    WindowsFixture f;
    LoadAndDraw(f, kChiral);
    // Opened only after a log is loaded and drawn, as the window's menu item would be.
    f.form1().findChild<QAction*>("EcdSpectrum1")->trigger();
    ui::TForm6* ecd = f.form1().ecdWindow();
    // Asserted, as ecd is dereferenced below.
    ASSERT_NE(ecd, nullptr);
    EXPECT_TRUE(ecd->isVisible());
    EXPECT_EQ(ecd->windowTitle(), "ECD Spectrum");
    EXPECT_TRUE(ecd->notesLabel()->text().startsWith("Rotatory strengths in the velocity gauge"))
        << ecd->notesLabel()->text().toStdString();

    const QImage velocity = Picture(ecd->energyView());
    ASSERT_FALSE(velocity.isNull());
    // More than 100 coloured pixels in each view stand for the state bars having been drawn.
    EXPECT_GT(ColouredPixels(velocity), 100);
    EXPECT_GT(ColouredPixels(Picture(ecd->wavelengthView())), 100);

    // Index 1 is the length gauge; the notes and the energy picture must change with it.
    ecd->gaugeBox()->setCurrentIndex(1);
    EXPECT_TRUE(ecd->notesLabel()->text().startsWith("Rotatory strengths in the length gauge"));
    const QImage length = Picture(ecd->energyView());
    EXPECT_NE(length, velocity);

    // A new Sigma typed into the main window redraws the ECD window with it.
    f.type(5, "0.1");
    // Leaving the field is the step the windows react to; the picture is compared with the
    // length-gauge one, the last drawn.
    Leave(f.form1().edit(5));
    EXPECT_NE(Picture(ecd->energyView()), length);
}

TEST(EcdWindow, SaysWhenTheOutputHasNoRotatoryStrengths) {
    WindowsFixture f;
    LoadAndDraw(f, kPlain);
    f.form1().findChild<QAction*>("EcdSpectrum1")->trigger();
    const std::string notes = f.form1().ecdWindow()->notesLabel()->text().toStdString();
    EXPECT_NE(notes.find("holds no rotatory strengths"), std::string::npos) << notes;
    // Nothing is drawn: the pixmap is empty.
    EXPECT_TRUE(Picture(f.form1().ecdWindow()->energyView()).isNull());
}

// Edits 3 and 5 are typed before the load and match --left-nm 180 and --sigma 0.15 in the batch
// call.
TEST(EcdWindow, SavesTheSameBytesAsTheBatch) {
    TempFolder gui;
    TempFolder cli;
    WindowsFixture f;
    f.type(3, "180");
    Leave(f.form1().edit(3));
    f.type(5, "0.15");
    Leave(f.form1().edit(5));
    LoadAndDraw(f, kChiral);
    f.form1().findChild<QAction*>("EcdSpectrum1")->trigger();
    // Length gauge, matching --ecd-gauge length.
    f.form1().ecdWindow()->gaugeBox()->setCurrentIndex(1);
    // One answer queued before each save, in the order the saves ask.
    f.prompter.answers.push_back((gui / "ecd.csv").string());
    f.form1().ecdWindow()->SaveCsv1()->trigger();
    f.prompter.answers.push_back((gui / "states.csv").string());
    f.form1().findChild<QAction*>("SaveStatesCsv1")->trigger();
    ASSERT_TRUE(f.prompter.answers.empty()) << "a dialog was not asked for";

    const CliRun run = RunCli(QUELVANT_CLI,
                              {"-q", "--left-nm", "180", "--sigma", "0.15", "--ecd-gauge", "length",
                               "--ecd-csv", "ecd.csv", "--states-csv", "states.csv", kChiral},
                              cli.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each file non-empty and equal byte for byte.
    for (const char* name : {"ecd.csv", "states.csv"}) {
        const std::string saved = ReadBytes(gui / name);
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(FirstDifference(ReadBytes(cli / name), saved), "") << name;
    }
}

}  // namespace
}  // namespace quelvant::test
