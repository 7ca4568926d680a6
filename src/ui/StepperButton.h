#pragma once

#include <QWidget>

class QToolButton;

namespace quelvant::ui {

// An up/down arrow pair: the upper arrow above the lower one, each half the height. Holding an
// arrow repeats its click, first after 400 ms, then every 100 ms. The arrows never take the focus,
// so stepping a value does not leave the field being edited.
class StepperButton : public QWidget {
    Q_OBJECT
  public:
    explicit StepperButton(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

  signals:
    void upClicked();
    void downClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace quelvant::ui
