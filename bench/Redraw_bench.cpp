// One click on the Sigma stepper with the wavelength window open and "Correlate NM Spec" ticked:
// both plots computed, painted and shown again, in the real windows on Qt's offscreen platform.
// The logs are the Gaussian 16 divinylbenzene job with its state records repeated (wavelengths
// spread over 150-700 nm) to the number of states the case names. Profile 0 is the Gaussian band,
// 1 the Lorentzian, 2 the pseudo-Voigt (half and half), both sampled over the whole grid.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/Prompter.h"
#include "ui/AppWindows.h"
#include "ui/ImageView.h"
#include "ui/StepperButton.h"
#include "ui/Unit6/TForm6.h"

namespace quelvant {
namespace {

const std::string kSourceLog = std::string(QUELVANT_CORPUS) + "/cclib__basicGaussian16__dvb_td.out";

// The velocity-gauge rotatory strengths Gaussian prints before the listing, one row per state.
std::string RotatoryBlock(int states) {
    std::string block =
        " Rotatory Strengths (R) in cgs (10**-40 erg-esu-cm/Gauss)\n"
        "       state          XX          YY          ZZ    R(velocity)    E-M Angle\n";
    for (int i = 1; i <= states; ++i) {
        char row[120];
        std::snprintf(row, sizeof row, "%10d %14.4f %11.4f %11.4f %11.4f %11.2f\n", i, 0.0, 0.0,
                      0.0, (i % 7 - 3) * 2.5, 90.0);
        block += row;
    }
    return block;
}

// The source log with its listing of 5 states replaced by `states` records of the same form and,
// with `rotatory`, their rotatory strengths before it.
std::string RepeatedStatesLog(int states, bool rotatory = false) {
    std::ifstream in(kSourceLog, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const std::size_t first = text.find(" Excited State   1:");
    const std::size_t end = text.find(" SavETr:");
    if (first == std::string::npos || end == std::string::npos) return std::string();
    std::string log = text.substr(0, first);
    if (rotatory) {
        const std::size_t listing = log.rfind(" Excitation energies and oscillator strengths:");
        if (listing == std::string::npos) return std::string();
        log.insert(listing, RotatoryBlock(states));
    }
    for (int i = 1; i <= states; ++i) {
        const double nm = 150.0 + 550.0 * (i - 1) / states;
        char line[160];
        std::snprintf(line, sizeof line,
                      " Excited State %4d:      Singlet-BU %10.4f eV %8.2f nm  f=%.4f  "
                      "<S**2>=0.000\n      34 -> 36         0.48145\n      35 -> 37         "
                      "0.40999\n \n",
                      i, 1239.84193 / nm, nm, 0.05 + 0.1 * (i % 9));
        log += line;
    }
    return log + text.substr(end);
}

void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// With `ecd`, the ECD window is open too and is drawn again with the other two.
void StepperClick(benchmark::State& state, bool ecd) {
    const int states = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    const auto profile = static_cast<BandProfile>(state.range(2));
    QTemporaryDir folder;
    const std::string log = RepeatedStatesLog(states, ecd);
    if (log.empty()) {
        state.SkipWithError(("cannot read the state records of " + kSourceLog).c_str());
        return;
    }
    const std::string path = folder.filePath("states.log").toStdString();
    std::ofstream(path, std::ios::binary) << log;

    ui::AppWindows windows('.', folder.path().toStdString());
    PlainPrompter prompter;
    windows.Form1.setPrompter(prompter);
    windows.Form1.show();
    windows.Form1.session().Plot.Shape = {profile, 0.5};
    windows.Form1.edit(8)->setText(QString::number(points));
    Leave(windows.Form1.edit(8));
    windows.Form1.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    prompter.answers.push_back(path);
    windows.Form1.findChild<QAction*>("OpenGaussianLog1")->trigger();
    windows.Form1.findChild<QPushButton*>("Button1")->click();
    windows.Form1.findChild<QAction*>("ChangeAxis1")->trigger();
    if (ecd) windows.Form1.findChild<QAction*>("EcdSpectrum1")->trigger();
    QApplication::processEvents();
    prompter.messages.clear();

    ui::StepperButton* sigma = windows.Form1.spinButton(1);
    bool up = true;
    for (auto _ : state) {
        (up ? sigma->upArrow() : sigma->downArrow())->click();
        windows.Form1.Image1()->repaint();
        windows.Form2.Image1()->repaint();
        if (ecd) windows.Form1.ecdWindow()->repaint();
        up = !up;
    }
    if (!prompter.messages.empty()) state.SkipWithError(prompter.messages.front().c_str());
}

void BM_StepperClick(benchmark::State& state) {
    StepperClick(state, false);
}
BENCHMARK(BM_StepperClick)
    ->ArgNames({"states", "points", "profile"})
    ->ArgsProduct({{100}, {300}, {0, 1, 2}})
    ->ArgsProduct({{1000}, {10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_StepperClickWithEcd(benchmark::State& state) {
    StepperClick(state, true);
}
BENCHMARK(BM_StepperClickWithEcd)
    ->ArgNames({"states", "points", "profile"})
    ->ArgsProduct({{100}, {300}, {0, 1, 2}})
    ->ArgsProduct({{1000}, {10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelvant

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
