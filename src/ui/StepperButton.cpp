#include "ui/StepperButton.h"

#include <QToolButton>

namespace quelvant::ui {

namespace {
QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}  // namespace

StepperButton::StepperButton(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow)), down_(makeArrow(this, Qt::DownArrow)) {
    up_->setObjectName("Up");
    down_->setObjectName("Down");
    connect(up_, &QToolButton::clicked, this, &StepperButton::upClicked);
    connect(down_, &QToolButton::clicked, this, &StepperButton::downClicked);
    resize(18, 24);
}

void StepperButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace quelvant::ui
