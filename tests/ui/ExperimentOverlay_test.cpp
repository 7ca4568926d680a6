// The main window with a measured spectrum: opened through the menu (asking for the unit of a
// text file that names none), drawn as a black line over the plot, shifted against, fitted and
// removed again.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "shell/FigureCommands.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "spectrum/SpectrumModel.h"
#include "support/TempFolder.h"
#include "ui/ImageView.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit5/TForm5.h"

namespace quelvant::test {
namespace {

const QRgb kBlackPixel = qRgb(0, 0, 0);

void Trigger(ui::TForm1& form, const char* action) {
    form.findChild<QAction*>(action)->trigger();
}

// The one state of one_state.txt moved by `shift`, band for band as the plot samples it, at the
// energies of the plot's grid: two columns with no header, so that the unit must be asked for.
std::string MovedSpectrumText(const Session& s, double shift) {
    std::string text;
    const int n = static_cast<int>(s.Plot.SpectrumEv.size());
    for (int k = 0; k < n; ++k) {
        const double e = GridEnergy(s.Plot, k, n);
        if (e < 3.5 || e > 6.5) continue;
        const double value =
            GaussianProfile(s.Plot.Sigma, e, s.Table.EnergyEv[1] + shift) * s.Table.OscStrength[1];
        char line[96];
        std::snprintf(line, sizeof line, "%.17g %.17g\n", e, value);
        text += line;
    }
    return text;
}

class ExperimentWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
        Trigger(f.form1(), "Open1");
        ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
        // The picture as ReDraw leaves it, which is how the overlay commands redraw.
        f.form1().Button3Click();
        before = f.form1().Image1()->image().copy();
    }
    void open(const std::string& path, std::optional<MeasuredXUnit> unit) {
        f.prompter.answers.push_back(path);
        f.prompter.unitAnswers.push_back(unit);
        Trigger(f.form1(), "OpenExperimentalSpectrum1");
    }
    const Session& session() { return f.form1().session(); }
    const QImage& image() { return f.form1().Image1()->image(); }

    WindowsFixture f;
    TempFolder dir;
    QImage before;
};

TEST_F(ExperimentWindow, IsDrawnBlackAtItsPeakHeightAndRemovedWithoutATrace) {
    // Removing and saving can act only while a measured spectrum is loaded.
    const auto canAct = [this] {
        return std::vector<bool>{
            f.form1().findChild<QAction*>("RemoveExperimentalSpectrum1")->isEnabled(),
            f.form1().findChild<QAction*>("SaveExperimentalSpectrumCsv1")->isEnabled()};
    };
    EXPECT_EQ(canAct(), std::vector<bool>({false, false}));
    open(dir.write("moved.txt", MovedSpectrumText(session(), 0.2)), MeasuredXUnit::ElectronVolt);
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    ASSERT_EQ(f.prompter.unitQuestions.size(), 1u);
    ASSERT_TRUE(session().Experiment.has_value());

    // Scaled so that its peak stands as high as the computed one: every measured point is a
    // vertex of the black line at the computed spectrum's largest value times its share.
    const Session& s = session();
    const MeasuredSpectrum& m = *s.Experiment;
    double computedMax = 0, measuredMax = 0;
    for (double v : s.Plot.SpectrumEv) computedMax = std::max(computedMax, v);
    for (double v : m.intensity) measuredMax = std::max(measuredMax, v);
    // The rasterised line may leave out a joint's own pixel, but it passes next to it.
    const auto blackNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image().pixel(x + dx, y + dy) == kBlackPixel) return true;
        return false;
    };
    int exactlyBlack = 0;
    for (std::size_t i = 0; i < m.energyEv.size(); ++i) {
        const int x = ToScreenXReversed(s.Plot, m.energyEv[i]);
        const int y = ToScreenY(s.Plot, computedMax / measuredMax * m.intensity[i]);
        EXPECT_TRUE(blackNear(x, y)) << "point " << i << " at " << x << "," << y;
        exactlyBlack += image().pixel(x, y) == kBlackPixel;
    }
    EXPECT_GT(exactlyBlack, static_cast<int>(m.energyEv.size()) / 2);
    // The peak: the computed spectrum's largest value, at the measured peak's energy.
    const int peakY = ToScreenY(s.Plot, computedMax);
    EXPECT_TRUE(blackNear(ToScreenXReversed(s.Plot, s.Table.EnergyEv[1] + 0.2), peakY));
    EXPECT_NE(image(), before);

    EXPECT_EQ(canAct(), std::vector<bool>({true, true}));

    Trigger(f.form1(), "RemoveExperimentalSpectrum1");
    EXPECT_FALSE(session().Experiment.has_value());
    EXPECT_EQ(image(), before);
    EXPECT_EQ(canAct(), std::vector<bool>({false, false}));
}

TEST_F(ExperimentWindow, CancelledUnitOrUnreadableFileKeepsTheEarlierExperiment) {
    const std::string good = dir.write("moved.txt", MovedSpectrumText(session(), 0.2));
    open(good, std::nullopt);
    EXPECT_FALSE(session().Experiment.has_value());
    EXPECT_EQ(image(), before);

    open(good, MeasuredXUnit::ElectronVolt);
    const QImage withExperiment = image().copy();
    open(dir.write("bad.txt", "3.5 1\n3.6 2\n3.7 x\n"), MeasuredXUnit::ElectronVolt);
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_NE(f.prompter.messages[0].find("bad.txt"), std::string::npos) << f.prompter.messages[0];
    ASSERT_TRUE(session().Experiment.has_value());
    EXPECT_EQ(session().Experiment->path, good);
    EXPECT_EQ(image(), withExperiment);
}

// The comparison window: a shift typed and applied moves the bar (the listing keeps the state's
// own energy); "Fit shift" finds the 0.2 eV the measured spectrum was moved by and shows S = 1.
TEST_F(ExperimentWindow, CompareWindowShiftsFitsAndShowsTheSimilarity) {
    open(dir.write("moved.txt", MovedSpectrumText(session(), 0.2)), MeasuredXUnit::ElectronVolt);
    Trigger(f.form1(), "CompareWithExperiment1");
    ui::TForm5* compare = f.form1().compareWindow();
    ASSERT_TRUE(compare->isVisible());
    EXPECT_EQ(compare->windowTitle(), "Compare with Experiment");
    EXPECT_EQ(compare->shiftEdit()->text(), "0");
    EXPECT_EQ(compare->scaleEdit()->text(), "1");

    compare->shiftEdit()->setText("0.5");
    compare->applyButton()->click();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    const Session& s = session();
    EXPECT_EQ(s.Transform.shift, 0.5);
    const int bar = ToScreenXReversed(s.Plot, s.Table.EnergyEv[1] + 0.5);
    const int zero = ToScreenY(s.Plot, 0);
    EXPECT_EQ(image().pixel(bar, zero - 2),
              qRgb(StateColour(1).r, StateColour(1).g, StateColour(1).b));
    EXPECT_EQ(s.StateListing[1][4], "4.959373");

    compare->fitButton()->click();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    EXPECT_EQ(compare->shiftEdit()->text(), "0.2");
    EXPECT_EQ(s.Transform.shift, 0.2);
    EXPECT_EQ(compare->similarityLabel()->text(), "1.0000 at shift 0.200 eV");

    compare->scaleEdit()->setText("0");
    compare->applyButton()->click();
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_NE(f.prompter.messages[0].find("\"Energy scale\""), std::string::npos);
    EXPECT_EQ(s.Transform.scale, 1);
}

// A shift set once stays in sight: both plots carry a note while it is set, through closing the
// window, removing the experiment and loading another file; figures carry it too. Reset takes it
// away, and the picture is then the one drawn without any shift.
TEST_F(ExperimentWindow, AShiftStaysInSightUntilReset) {
    Trigger(f.form1(), "ChangeAxis1");
    const QImage wavelengthBefore = f.form2().Image1()->image().copy();
    const auto notes = [this] {
        std::vector<std::string> shown;
        for (ui::ImageView* view : {f.form1().Image1(), f.form2().Image1()})
            shown.push_back(view->note()->isVisibleTo(view) ? view->note()->text().toStdString()
                                                            : "");
        return shown;
    };
    EXPECT_EQ(notes(), std::vector<std::string>(2, ""));

    open(dir.write("moved.txt", MovedSpectrumText(session(), 0.2)), MeasuredXUnit::ElectronVolt);
    Trigger(f.form1(), "CompareWithExperiment1");
    ui::TForm5* compare = f.form1().compareWindow();
    // Over the main window.
    EXPECT_TRUE(f.form1().frameGeometry().intersects(compare->frameGeometry()));
    compare->shiftEdit()->setText("0.3");
    compare->applyButton()->click();
    const std::vector<std::string> shifted(2, "energies shifted by +0.300 eV");
    EXPECT_EQ(notes(), shifted);

    compare->close();
    Trigger(f.form1(), "RemoveExperimentalSpectrum1");
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
    Trigger(f.form1(), "Open1");
    EXPECT_EQ(notes(), shifted);
    EXPECT_EQ(session().Transform.shift, 0.3);
    const Figure figure = WavelengthWindowFigure(session(), f.form1().fields(), {});
    EXPECT_EQ(figure.Notes, (std::vector<std::string>{"Gaussian bands, \xCF\x83 = 0.2 eV",
                                                      "energies shifted by +0.300 eV"}));

    compare->resetButton()->click();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    EXPECT_EQ(notes(), std::vector<std::string>(2, ""));
    EXPECT_EQ(compare->shiftEdit()->text(), "0");
    EXPECT_EQ(compare->scaleEdit()->text(), "1");
    EXPECT_TRUE(IsIdentity(session().Transform));
    // Drawn again as at the start: the pictures are those of no shift at all.
    f.form1().Button1Click();
    f.form1().Button3Click();
    f.form1().Button2Click();
    EXPECT_EQ(image(), before);
    EXPECT_EQ(f.form2().Image1()->image(), wavelengthBefore);
}

}  // namespace
}  // namespace quelvant::test
