// Holding a stepper arrow while each step is slower than the repeat interval.
#include "ui/StepperButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <chrono>
#include <thread>
#include <vector>

#include "HeldArrow.h"

namespace quelvant::ui {
namespace {

using test::Mouse;
using test::Spin;

// Runs the event loop until done() or 10 s have passed (a busy machine may be slow).
template <typename Done>
void SpinUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) Spin(20);
}

struct Hold {
    const char* name;
    bool up;
    int releaseAfterMs;     // a plain click: the arrow is let go of after this long
    int releaseDuringStep;  // a hold: let go of while this step runs (0: not used)
    int steps;
};

class HeldArrow : public ::testing::TestWithParam<Hold> {};

// Each step sleeps 250 ms, longer than the 100 ms interval, as a slow redraw does.
TEST_P(HeldArrow, StepsNeverPileUpAndStopAtTheRelease) {
    const Hold h = GetParam();
    StepperButton stepper;
    stepper.show();
    QApplication::processEvents();
    QToolButton& arrow = h.up ? *stepper.upArrow() : *stepper.downArrow();

    QElapsedTimer clock;
    std::vector<std::pair<qint64, qint64>> steps;  // start and end of each step, ms from the press
    int wrongArrow = 0;
    const auto slowStep = [&] {
        const qint64 start = clock.elapsed();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        steps.emplace_back(start, clock.elapsed());
        // The user lets go while this step runs; the release waits behind it.
        if (static_cast<int>(steps.size()) == h.releaseDuringStep)
            QApplication::postEvent(&arrow, Mouse(QEvent::MouseButtonRelease, arrow).clone());
    };
    QObject::connect(&stepper, &StepperButton::upClicked, [&] {
        if (h.up)
            slowStep();
        else
            ++wrongArrow;
    });
    QObject::connect(&stepper, &StepperButton::downClicked, [&] {
        if (h.up)
            ++wrongArrow;
        else
            slowStep();
    });

    clock.start();
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, arrow);
    QApplication::sendEvent(&arrow, &press);
    if (h.releaseAfterMs > 0) {
        Spin(h.releaseAfterMs);
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, arrow);
        QApplication::sendEvent(&arrow, &release);
    }
    SpinUntil([&] { return static_cast<int>(steps.size()) >= h.steps; });
    // Whatever would follow the release has had time to show.
    Spin(StepperButton::kRepeatDelayMs + 100);

    EXPECT_EQ(wrongArrow, 0);
    ASSERT_EQ(static_cast<int>(steps.size()), h.steps);
    EXPECT_FALSE(arrow.isDown());
    if (h.releaseDuringStep == 0) return;
    EXPECT_GE(steps[0].first, StepperButton::kRepeatDelayMs);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].first - steps[i - 1].second, StepperButton::kRepeatIntervalMs - 5)
            << "step " << i + 1 << " follows the slow step before it without a pause";
}

INSTANTIATE_TEST_SUITE_P(ClickAndHold, HeldArrow,
                         ::testing::Values(Hold{"ClickUp", true, 100, 0, 1},
                                           Hold{"ClickDown", false, 100, 0, 1},
                                           Hold{"HoldUpThroughOneStep", true, 0, 1, 1},
                                           Hold{"HoldDownThroughThreeSteps", false, 0, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelvant::ui
