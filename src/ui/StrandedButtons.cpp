#include "ui/StrandedButtons.h"

#include <QAbstractButton>
#include <QApplication>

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
    releaseButtons([](const QAbstractButton& b) { return b.autoRepeat(); });
}

void ReleaseStrandedButtons() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    releaseButtons([](const QAbstractButton&) { return true; });
}

}  // namespace quelvant::ui
