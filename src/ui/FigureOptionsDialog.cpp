/*
 * Builds a modal dialog of four controls from a FigureOptions and reads them back into one, and
 * Ask runs it so that the caller's options change only when OK is pressed. The combo box index
 * alone carries the units: index 0 is Epsilon and index 1 is FPerEv, in both the constructor and
 * options(). The spin boxes get their ranges from the figure's minimum and maximum sizes, so any
 * size read back lies within them.
 */
#include "ui/FigureOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace quelvant::ui {

namespace {

// A centimetre spin box to one decimal, stepping by half a centimetre; setValue comes after
// setRange, so a value outside [low, high] shows as the nearest bound.
QDoubleSpinBox* centimetres(double low, double high, double value, const char* name,
                            QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" cm"));
    box->setValue(value);
    return box;
}

}  // namespace

FigureOptionsDialog::FigureOptionsDialog(const FigureOptions& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Figure Options"));
    units_ = new QComboBox(this);
    units_->setObjectName(QStringLiteral("units"));
    units_->addItem(QStringLiteral("\u03b5 (L mol\u207b\u00b9 cm\u207b\u00b9)"));
    units_->addItem(QStringLiteral("f per eV"));
    // Any units other than Epsilon select the second item, FPerEv.
    units_->setCurrentIndex(initial.Units == FigureUnits::Epsilon ? 0 : 1);
    bands_ = new QCheckBox(QStringLiteral("Draw each state's band"), this);
    bands_->setObjectName(QStringLiteral("bands"));
    bands_->setChecked(initial.Bands);
    width_ = centimetres(kFigureMinWidthCm, kFigureMaxWidthCm, initial.WidthCm, "width", this);
    height_ = centimetres(kFigureMinHeightCm, kFigureMaxHeightCm, initial.HeightCm, "height", this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Absorption axis"), units_);
    form->addRow(QString(), bands_);
    form->addRow(QStringLiteral("Width"), width_);
    form->addRow(QStringLiteral("Height"), height_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads the controls as they stand, so it reflects edits even before the dialog is accepted.
FigureOptions FigureOptionsDialog::options() const {
    FigureOptions o;
    o.Units = units_->currentIndex() == 0 ? FigureUnits::Epsilon : FigureUnits::FPerEv;
    o.Bands = bands_->isChecked();
    o.WidthCm = width_->value();
    o.HeightCm = height_->value();
    return o;
}

bool FigureOptionsDialog::Ask(QWidget* parent, FigureOptions& remembered) {
    FigureOptionsDialog dialog(remembered, parent);
    // Cancel, Escape or closing the window all leave remembered as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    remembered = dialog.options();
    return true;
}

}  // namespace quelvant::ui
