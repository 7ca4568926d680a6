// "Save Figure..." and "Save Spectrum as CSV..." of both windows, driven as a user would (the
// options dialog answered, the save dialog scripted), against quelvant-cli with the same steps:
// the same SVG bytes, the same PNG pixels, the same CSV bytes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "cli/CliProcess.h"
#include "ui/FigureOptionsDialog.h"

namespace quelvant::test {
namespace {

using quelvant::testing::CliRun;
using quelvant::testing::FirstDifference;
using quelvant::testing::RunCli;
namespace fs = std::filesystem;

const fs::path kLog = fs::path(QUELVANT_TEST_DATA) / "cli" / "three_states.log";

// Answers the figure options dialog as soon as it is up.
void WhenUp(std::function<void(ui::FigureOptionsDialog&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* d = qobject_cast<ui::FigureOptionsDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*d);
        }
    });
    poll->start(10);
}

void Choose(ui::FigureOptionsDialog& d, int units, bool bands, double width, double height) {
    d.findChild<QComboBox*>("units")->setCurrentIndex(units);
    d.findChild<QCheckBox*>("bands")->setChecked(bands);
    d.findChild<QDoubleSpinBox*>("width")->setValue(width);
    d.findChild<QDoubleSpinBox*>("height")->setValue(height);
    d.accept();
}

// The log loaded, the range typed and left, Draw and Spectrum_vs_NM pressed.
void LoadAndDraw(WindowsFixture& f) {
    f.type(3, "150");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.form1().edit(3), &out);
    f.prompter.answers.push_back(kLog.string());
    f.form1().findChild<QAction*>("OpenGaussianLog1")->trigger();
    f.form1().findChild<QPushButton*>("Button1")->click();
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
}

TEST(FigureCommands, BothWindowsWriteWhatTheBatchRunWritesForTheSameSteps) {
    TempFolder gui;
    TempFolder cli;
    WindowsFixture f;
    LoadAndDraw(f);
    const std::size_t loadMessages = f.prompter.messages.size();

    QAction* energyFigure = f.form1().findChild<QAction*>("SaveFigure1");
    ASSERT_NE(energyFigure, nullptr);
    WhenUp([](ui::FigureOptionsDialog& d) { Choose(d, 1, false, 12, 8); });
    f.prompter.answers.push_back((gui / "energy.svg").string());
    energyFigure->trigger();
    EXPECT_EQ(f.prompter.asked.back().proposedName, "three_states_energy.svg");

    // The window remembers the choices: the second figure starts from them.
    FigureOptions seen;
    WhenUp([&seen](ui::FigureOptionsDialog& d) {
        seen = d.options();
        d.accept();
    });
    f.prompter.answers.push_back((gui / "energy.png").string());
    energyFigure->trigger();
    EXPECT_EQ(seen.Units, FigureUnits::FPerEv);
    EXPECT_FALSE(seen.Bands);
    EXPECT_EQ(seen.WidthCm, 12);
    EXPECT_EQ(seen.HeightCm, 8);

    // The wavelength window keeps its own choices, starting from the defaults; the batch run
    // has one set for both.
    WhenUp([&seen](ui::FigureOptionsDialog& d) {
        seen = d.options();
        Choose(d, 1, false, 12, 8);
    });
    f.prompter.answers.push_back((gui / "wavelength.svg").string());
    f.form2().SaveFigure1()->trigger();
    EXPECT_EQ(seen.Units, FigureUnits::Epsilon);
    EXPECT_TRUE(seen.Bands);

    f.form1().findChild<QAction*>("CsvBands1")->setChecked(true);
    f.form2().CsvBands1()->setChecked(true);
    f.prompter.answers.push_back((gui / "energy.csv").string());
    f.form1().findChild<QAction*>("SaveCsv1")->trigger();
    f.prompter.answers.push_back((gui / "wavelength.csv").string());
    f.form2().SaveCsv1()->trigger();
    EXPECT_EQ(f.prompter.asked.back().proposedName, "three_states_wavelength.csv");
    ASSERT_TRUE(f.prompter.answers.empty()) << "a dialog was not asked for";
    EXPECT_EQ(f.prompter.messages.size(), loadMessages) << f.prompter.messages.back();

    const auto runCli = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"-q", "--left-nm", "150", kLog.string()});
        const CliRun run = RunCli(QUELVANT_CLI, args, cli.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
    };
    runCli({"--figure-energy", "energy.svg", "--figure-units", "f", "--figure-bands", "off",
            "--figure-size", "12x8", "--figure-wavelength", "wavelength.svg", "--csv", "energy.csv",
            "--csv-wavelength", "wavelength.csv", "--csv-bands"});
    runCli({"--figure-energy", "energy.png", "--figure-units", "f", "--figure-bands", "off",
            "--figure-size", "12x8"});

    for (const char* name : {"energy.svg", "wavelength.svg", "energy.csv", "wavelength.csv"}) {
        const std::string saved = ReadBytes(gui / name);
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(FirstDifference(ReadBytes(cli / name), saved), "") << name;
    }
    const std::string svg = ReadBytes(gui / "energy.svg");
    EXPECT_NE(svg.find("f per eV"), std::string::npos);
    EXPECT_NE(ReadBytes(gui / "energy.csv").find(",S3\n"), std::string::npos);

    const QImage windowPng(QString::fromStdString((gui / "energy.png").string()));
    const QImage batchPng(QString::fromStdString((cli / "energy.png").string()));
    ASSERT_FALSE(windowPng.isNull());
    EXPECT_EQ(windowPng.size(), QSize(1417, 945));  // 12 x 8 cm at 300 dpi
    EXPECT_TRUE(windowPng == batchPng);
}

// Nothing loaded: the figure is refused with a message before any dialog asks for a file, and
// Cancel in the options dialog asks for nothing either.
TEST(FigureCommands, NothingToDrawOrCancelWritesNothing) {
    WindowsFixture f;
    WhenUp([](ui::FigureOptionsDialog& d) { d.accept(); });
    f.form1().findChild<QAction*>("SaveFigure1")->trigger();
    EXPECT_TRUE(f.prompter.asked.empty());
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_EQ(f.prompter.messages[0],
              "There is no energy spectrum to draw yet: open a log or a wavelength/f table first");

    LoadAndDraw(f);
    const std::size_t asked = f.prompter.asked.size();
    WhenUp([](ui::FigureOptionsDialog& d) { d.reject(); });
    f.form2().SaveFigure1()->trigger();
    EXPECT_EQ(f.prompter.asked.size(), asked);
}

// A name the figure cannot be written under is refused with a message; the options chosen for it
// stay for the next try.
TEST(FigureCommands, RefusedNameKeepsTheChosenOptions) {
    TempFolder gui;
    WindowsFixture f;
    LoadAndDraw(f);
    const std::size_t loadMessages = f.prompter.messages.size();
    WhenUp([](ui::FigureOptionsDialog& d) { Choose(d, 1, false, 12, 8); });
    f.prompter.answers.push_back((gui / "energy.jpg").string());
    f.form1().findChild<QAction*>("SaveFigure1")->trigger();
    ASSERT_EQ(f.prompter.messages.size(), loadMessages + 1);
    EXPECT_NE(f.prompter.messages.back().find("energy.jpg"), std::string::npos);

    FigureOptions seen;
    WhenUp([&seen](ui::FigureOptionsDialog& d) {
        seen = d.options();
        d.reject();
    });
    f.form1().findChild<QAction*>("SaveFigure1")->trigger();
    EXPECT_EQ(seen.Units, FigureUnits::FPerEv);
    EXPECT_FALSE(seen.Bands);
    EXPECT_EQ(seen.WidthCm, 12);
    EXPECT_EQ(seen.HeightCm, 8);
}

// A file loaded while the wavelength window is shown redraws it: its three saves then write the
// new file's spectrum, as the batch run writes it for that file alone, never the one before.
struct Reload {
    const char* name;
    fs::path first;
    bool firstIsTable;
    fs::path second;
    bool secondIsTable;
};

void PrintTo(const Reload& c, std::ostream* os) {
    *os << c.name;
}

class WavelengthWindowAfterALoad : public ::testing::TestWithParam<Reload> {};

TEST_P(WavelengthWindowAfterALoad, SavesTheNewSpectrum) {
    const Reload& c = GetParam();
    TempFolder gui;
    TempFolder cli;
    WindowsFixture f;
    const auto load = [&f](const fs::path& path, bool table) {
        f.prompter.answers.push_back(path.string());
        f.form1().findChild<QAction*>(table ? "Open1" : "OpenGaussianLog1")->trigger();
    };
    load(c.first, c.firstIsTable);
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    load(c.second, c.secondIsTable);

    f.prompter.answers.push_back((gui / "wavelength.txt").string());
    f.form2().Save1()->trigger();
    f.form2().CsvBands1()->setChecked(true);
    f.prompter.answers.push_back((gui / "wavelength.csv").string());
    f.form2().SaveCsv1()->trigger();
    WhenUp([](ui::FigureOptionsDialog& d) { d.accept(); });
    f.prompter.answers.push_back((gui / "wavelength.svg").string());
    f.form2().SaveFigure1()->trigger();
    ASSERT_TRUE(f.prompter.answers.empty()) << "a dialog was not asked for";

    std::vector<std::string> args{"-q",
                                  "--wavelength",
                                  "wavelength.txt",
                                  "--csv-wavelength",
                                  "wavelength.csv",
                                  "--csv-bands",
                                  "--figure-wavelength",
                                  "wavelength.svg"};
    if (c.secondIsTable) args.push_back("--table");
    args.push_back(c.second.string());
    const CliRun run = RunCli(QUELVANT_CLI, args, cli.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"wavelength.txt", "wavelength.csv", "wavelength.svg"}) {
        const std::string saved = ReadBytes(gui / name);
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(FirstDifference(ReadBytes(cli / name), saved), "") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, WavelengthWindowAfterALoad,
    ::testing::Values(Reload{"TableThenLog", fs::path(QUELVANT_TEST_DATA) / "ui" / "one_state.txt",
                             true, kLog, false},
                      Reload{"LogThenTable", kLog, false,
                             fs::path(QUELVANT_TEST_DATA) / "cli" / "three_states.tab", true},
                      Reload{"LogThenLog", fs::path(QUELVANT_TEST_DATA) / "ui" / "unrestricted.log",
                             false, kLog, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelvant::test
