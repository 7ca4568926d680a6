#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvant::ui {

// "Compare with Experiment": the shift and scale the computed states are drawn with, the
// similarity to the measured spectrum, and the fit of the shift. Like the wavelength window it
// only reports what the user did; the main window runs the commands on its session.
class TForm5 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm5(char decimalSeparator, QWidget* parent = nullptr);

    QLineEdit* shiftEdit() const { return shift_; }
    QLineEdit* scaleEdit() const { return scale_; }
    QLabel* similarityLabel() const { return similarity_; }
    QPushButton* fitButton() const { return fit_; }
    QPushButton* applyButton() const { return apply_; }

    void showSimilarity(const QString& text);

  signals:
    void applyClick();
    void fitClick();

  private:
    QLineEdit* shift_;
    QLineEdit* scale_;
    QLabel* similarity_;
    QPushButton* fit_;
    QPushButton* apply_;
};

}  // namespace quelvant::ui
