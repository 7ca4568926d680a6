#pragma once

#include <QDialog>

#include "spectrum/Figure.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace quelvant::ui {

// Asks how a figure is to look before its file is chosen: the left axis's units, whether each
// state's band is drawn, and the size in cm.
class FigureOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FigureOptionsDialog(const FigureOptions& initial, QWidget* parent = nullptr);
    FigureOptions options() const;

    // Shows the dialog starting from `remembered`; on OK stores the choices there (the owning
    // window keeps them for the session) and returns true; Cancel leaves them and returns false.
    static bool Ask(QWidget* parent, FigureOptions& remembered);

  private:
    QComboBox* units_;
    QCheckBox* bands_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
};

}  // namespace quelvant::ui
