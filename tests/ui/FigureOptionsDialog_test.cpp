/*
 * Tests the figure options dialog on its own: a dialog built from given options shows them in its
 * units combo box, bands check box and width and height spin boxes, and options() reads them back,
 * with sizes kept within the figure's limits. Ask is tested through a polling timer that answers
 * the modal dialog from inside its event loop, so the timer must be started before Ask is called.
 */
#include "ui/FigureOptionsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTimer>

namespace quelvant::ui {
namespace {

// Runs answer on the figure options dialog as soon as it is up.
void WhenUp(std::function<void(FigureOptionsDialog&)> answer) {
    // The timer has no parent and deletes itself once it has found the dialog; it is stopped
    // first, so the answer runs only once even if accepting or rejecting lets another timeout
    // through.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* d = qobject_cast<FigureOptionsDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*d);
        }
    });
    poll->start(10);
}

// Only sets the widgets; the caller decides between accept and reject.
void choose(FigureOptionsDialog& d, int units, bool bands, double w, double h) {
    d.findChild<QComboBox*>("units")->setCurrentIndex(units);
    d.findChild<QCheckBox*>("bands")->setChecked(bands);
    d.findChild<QDoubleSpinBox*>("width")->setValue(w);
    d.findChild<QDoubleSpinBox*>("height")->setValue(h);
}

TEST(FigureOptionsDialog, ShowsTheRememberedChoicesAndKeepsSizesWithinTheLaidOutRange) {
    const FigureOptions start{FigureUnits::FPerEv, false, 12, 7.5};
    FigureOptionsDialog d(start);
    EXPECT_EQ(d.findChild<QComboBox*>("units")->currentIndex(), 1);
    EXPECT_FALSE(d.findChild<QCheckBox*>("bands")->isChecked());
    const FigureOptions shown = d.options();
    EXPECT_EQ(shown.Units, FigureUnits::FPerEv);
    EXPECT_EQ(shown.WidthCm, 12);
    EXPECT_EQ(shown.HeightCm, 7.5);
    // 50 cm lies above the width limit and 1 cm below the height limit, so options() must return
    // the clamped ends, not the typed values.
    choose(d, 0, true, 50, 1);
    EXPECT_EQ(d.options().Units, FigureUnits::Epsilon);
    EXPECT_TRUE(d.options().Bands);
    EXPECT_EQ(d.options().WidthCm, kFigureMaxWidthCm);
    EXPECT_EQ(d.options().HeightCm, kFigureMinHeightCm);
}

TEST(FigureOptionsDialog, OkStoresTheChoicesForNextTimeAndCancelKeepsTheOldOnes) {
    FigureOptions remembered;  // 16 x 10 cm, epsilon, bands
    WhenUp([](FigureOptionsDialog& d) {
        choose(d, 1, false, 20, 12);
        d.accept();
    });
    // Ask returns true on accept and writes the dialog's choices back into remembered.
    EXPECT_TRUE(FigureOptionsDialog::Ask(nullptr, remembered));
    EXPECT_EQ(remembered.Units, FigureUnits::FPerEv);
    EXPECT_FALSE(remembered.Bands);
    EXPECT_EQ(remembered.WidthCm, 20);
    EXPECT_EQ(remembered.HeightCm, 12);

    FigureOptions seen;
    WhenUp([&seen](FigureOptionsDialog& d) {
        seen = d.options();
        choose(d, 0, true, 9, 9);
        d.reject();
    });
    // On reject Ask returns false and leaves remembered as it was, although the widgets were
    // changed before Cancel.
    EXPECT_FALSE(FigureOptionsDialog::Ask(nullptr, remembered));
    EXPECT_EQ(seen.WidthCm, 20);  // opened on the remembered choices
    EXPECT_EQ(remembered.Units, FigureUnits::FPerEv);
    EXPECT_EQ(remembered.WidthCm, 20);
}

}  // namespace
}  // namespace quelvant::ui
