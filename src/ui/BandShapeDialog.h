#pragma once

#include <QDialog>
#include <optional>

#include "shell/ChangeBandShape.h"

class QComboBox;
class QLineEdit;

namespace quelvant::ui {

// "Band Shape...": the profile every band takes, the pseudo-Voigt's Lorentzian fraction, and the
// band width as full width at half maximum in eV and in cm-1. Typing either width shows the
// other; the one typed last becomes Sigma on OK.
class BandShapeDialog : public QDialog {
    Q_OBJECT
  public:
    BandShapeDialog(const BandShape& shape, const QString& fwhmEv, const QString& fwhmCm,
                    char decimalSeparator, QWidget* parent = nullptr);

    // The shape chosen; an Error (naming the η field) when η is no number from 0 to 1.
    BandShape shape() const;
    // The width typed last, or none when neither was typed.
    std::optional<TypedWidth> width() const;

  private:
    void profileChanged();
    void widthTyped(WidthUnit unit);

    char sep_;
    QComboBox* profile_;
    QLineEdit* eta_;
    QLineEdit* fwhmEv_;
    QLineEdit* fwhmCm_;
    std::optional<WidthUnit> typed_;
};

}  // namespace quelvant::ui
