/*
 * Walks every widget of the application and lets go of the buttons that are down, choosing them by
 * a filter: ReleaseRepeatingButtons picks those that repeat, and ReleaseStrandedButtons picks all
 * of them, but only once the mouse is free.
 */
#include "ui/StrandedButtons.h"

#include <QAbstractButton>
#include <QApplication>

#include "ui/StepperButton.h"

namespace quelvant::ui {

namespace {
template <typename Which>
void releaseButtons(Which which) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            if (button->isDown() && which(*button)) button->setDown(false);
}
}  // namespace

void ReleaseRepeatingButtons() {
    // A StepperButton's arrows do not auto-repeat, because they step through their own timer, so
    // they are picked by their parent instead.
    releaseButtons([](const QAbstractButton& b) {
        return b.autoRepeat() || qobject_cast<const StepperButton*>(b.parentWidget()) != nullptr;
    });
}

void ReleaseStrandedButtons() {
    // While any mouse button is still held, the click has not ended, so nothing is released.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    releaseButtons([](const QAbstractButton&) { return true; });
}

}  // namespace quelvant::ui
