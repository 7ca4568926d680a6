#pragma once

#include <QTimer>
#include <QWidget>

class QToolButton;

namespace quelvant::ui {

// An up/down arrow pair: the upper arrow above the lower one, each half the height. A click on an
// arrow steps once; holding it steps first after 400 ms, then every 100 ms. A step that takes
// longer than that (a slow redraw) does not queue up more steps: the next one follows 100 ms after
// it ends, and letting go of the arrow ends the stepping with no further step. The arrows never
// take the focus, so stepping a value does not leave the field being edited.
class StepperButton : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

    explicit StepperButton(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

  signals:
    void upClicked();
    void downClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void press();
    void release(QToolButton* arrow);
    void repeat();
    void step(QToolButton* arrow);

    QToolButton* up_;
    QToolButton* down_;
    QTimer repeat_;
    bool repeated_ = false;  // the arrow held now has already stepped by repeating
};

}  // namespace quelvant::ui
