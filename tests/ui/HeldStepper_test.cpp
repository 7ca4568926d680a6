// Holding the Sigma stepper over a large spectrum, both plots shown, as a user steps a parameter.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <string>

#include "HeldArrow.h"
#include "WindowsFixture.h"
#include "ui/ImageView.h"
#include "ui/StepperButton.h"

namespace quelvant::test {
namespace {

// A thousand states from 150 to 700 nm at 10000 points: each step computes and paints both plots
// again, and the next repeat follows 100 ms after it ends. Over a 3 s hold a step that took no
// time at all would come 26 times. The steps keep coming as long as the hold lasts, none piling
// up or stalling the hold, even with the test programs running beside this one; the time of a
// step itself is the benchmark Redraw_bench's to show.
TEST(HeldSigmaStepper, KeepsSteppingOverAThousandStatesAtTenThousandPoints) {
    WindowsFixture f;
    const std::string table = f.startDir.filePath("thousand.txt").toStdString();
    {
        std::ofstream out(table);
        for (int i = 0; i < 1000; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%.2f %.4f\n", 150.0 + 0.55 * i, 0.05 + 0.1 * (i % 9));
            out << line;
        }
    }
    f.form1().show();
    f.type(8, "10000");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.form1().edit(8), &out);
    f.form1().findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    f.prompter.answers.push_back(table);
    f.form1().findChild<QAction*>("Open1")->trigger();
    f.form1().findChild<QPushButton*>("Button1")->click();
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    const QImage energyBefore = f.form1().Image1()->image().copy();
    const QImage wavelengthBefore = f.form2().Image1()->image().copy();
    const std::string sigmaBefore = f.text(5);

    ui::StepperButton& sigma = *f.form1().spinButton(1);
    int steps = 0;
    // Connected after the window's own handler: each count is a step drawn.
    QObject::connect(&sigma, &ui::StepperButton::upClicked, [&] { ++steps; });
    QToolButton& arrow = *sigma.upArrow();
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, arrow);
    QApplication::sendEvent(&arrow, &press);
    Spin(3000);
    QMouseEvent release = Mouse(QEvent::MouseButtonRelease, arrow);
    QApplication::sendEvent(&arrow, &release);
    Spin(200);

    RecordProperty("steps in a 3 s hold", steps);
    EXPECT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    EXPECT_GE(steps, 6) << "a step took " << (2600 / std::max(steps, 1) - 100) << " ms on average";
    EXPECT_NE(f.text(5), sigmaBefore);
    EXPECT_NE(f.form1().Image1()->image(), energyBefore);
    EXPECT_NE(f.form2().Image1()->image(), wavelengthBefore);
}

}  // namespace
}  // namespace quelvant::test
