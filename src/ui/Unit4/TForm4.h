#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quelvant::ui {

// The conditions window of the ESI table: the three thresholds, the HOMO number and the label
// style with its example label. It lives for the whole run; its close box and "OK" hide it.
class TForm4 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm4(char decimalSeparator, QWidget* parent = nullptr);

    QLineEdit* nm_limit() const { return nm_limit_; }
    QLineEdit* f_limit() const { return f_limit_; }
    QLineEdit* cicoeff_limit() const { return cicoeff_limit_; }
    QLineEdit* HOMOpos() const { return HOMOpos_; }
    QSpinBox* styleBox() const { return style_; }
    QLineEdit* description() const { return description_; }

  private:
    void styleChange();

    QLineEdit* nm_limit_;
    QLineEdit* f_limit_;
    QLineEdit* cicoeff_limit_;
    QLineEdit* HOMOpos_;
    QSpinBox* style_;
    QLineEdit* description_;
    QPushButton* Button1_;
};

}  // namespace quelvant::ui
