#include "ui/StepperButton.h"

#include <QToolButton>

namespace quelvant::ui {

namespace {
QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // The pair repeats by itself (see repeat()), so that slow steps cannot pile up.
    button->setAutoRepeat(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}  // namespace

StepperButton::StepperButton(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow)), down_(makeArrow(this, Qt::DownArrow)) {
    up_->setObjectName("Up");
    down_->setObjectName("Down");
    repeat_.setSingleShot(true);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, &StepperButton::repeat);
    for (QToolButton* arrow : {up_, down_}) {
        connect(arrow, &QToolButton::pressed, this, &StepperButton::press);
        connect(arrow, &QToolButton::released, &repeat_, &QTimer::stop);
        connect(arrow, &QToolButton::clicked, this, [this, arrow] { release(arrow); });
    }
    resize(18, 24);
}

void StepperButton::press() {
    repeated_ = false;
    repeat_.start(kRepeatDelayMs);
}

void StepperButton::release(QToolButton* arrow) {
    // A hold that has stepped already ends with the release; a plain click steps once.
    if (!repeated_) step(arrow);
    repeated_ = false;
}

void StepperButton::repeat() {
    QToolButton* held = up_->isDown() ? up_ : down_->isDown() ? down_ : nullptr;
    if (!held) return;
    repeated_ = true;
    step(held);
    // Counted from the end of the step: ticks that fell due while it ran come to one step, and a
    // release waiting behind the step is seen before the next one.
    if (held->isDown()) repeat_.start(kRepeatIntervalMs);
}

void StepperButton::step(QToolButton* arrow) {
    if (arrow == up_)
        emit upClicked();
    else
        emit downClicked();
}

void StepperButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace quelvant::ui
