#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvant::ui {

// "Compare with Experiment": the shift and scale the computed states are drawn with, the
// similarity to the measured spectrum, the fit of the shift and the reset to no shift. Like the
// wavelength window it only reports what the user did; the main window runs the commands on its
// session.
class TForm5 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm5(char decimalSeparator, QWidget* parent = nullptr);

    QLineEdit* shiftEdit() const { return shift_; }
    QLineEdit* scaleEdit() const { return scale_; }
    QLabel* similarityLabel() const { return similarity_; }
    QPushButton* fitButton() const { return fit_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* resetButton() const { return reset_; }

    void showSimilarity(const QString& text);

  signals:
    void applyClick();
    void fitClick();
    void resetClick();

  private:
    QLineEdit* shift_;
    QLineEdit* scale_;
    QLabel* similarity_;
    QPushButton* reset_;
    QPushButton* fit_;
    QPushButton* apply_;
};

}  // namespace quelvant::ui
