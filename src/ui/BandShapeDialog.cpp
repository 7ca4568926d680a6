/*
 * Implements the band-shape dialog. A combo box chooses the profile, η is enabled only for
 * pseudo-Voigt, and two width fields mirror each other in eV and cm-1. Editing one width converts
 * its number into the other and records which unit was typed last. shape() and width() read the
 * fields on demand, so the caller queries them after the dialog closes. Numbers are read and
 * written with the decimal separator given at construction.
 */
#include "ui/BandShapeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/UnitConversion.h"

namespace quelvant::ui {

namespace {

// These captions also name the field in error messages: kEtaCaption is passed to ParseVoigtEta,
// and the FWHM captions are returned with the typed width.
const char* const kEtaCaption = "Lorentzian fraction \u03b7";
const char* const kFwhmEvCaption = "FWHM (eV)";
const char* const kFwhmCmCaption = "FWHM (cm\u207b\u00b9)";

QLineEdit* lineEdit(const QString& text, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

BandShapeDialog::BandShapeDialog(const BandShape& shape, const QString& fwhmEv,
                                 const QString& fwhmCm, char decimalSeparator, QWidget* parent)
    : QDialog(parent), sep_(decimalSeparator) {
    setWindowTitle(QStringLiteral("Band Shape"));
    profile_ = new QComboBox(this);
    profile_->setObjectName(QStringLiteral("profile"));
    // Items are added in the enum's order, so a combo index equals the cast BandProfile. Both
    // setCurrentIndex and shape() rely on this.
    for (const BandProfile p :
         {BandProfile::Gaussian, BandProfile::Lorentzian, BandProfile::PseudoVoigt})
        profile_->addItem(QString::fromStdString(BandProfileName(p)));
    profile_->setCurrentIndex(static_cast<int>(shape.Profile));
    eta_ = lineEdit(QString::fromStdString(FloatToStr(shape.Eta, sep_)), "eta", this);
    fwhmEv_ = lineEdit(fwhmEv, "fwhmEv", this);
    fwhmCm_ = lineEdit(fwhmCm, "fwhmCm", this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Profile"), profile_);
    form->addRow(QString::fromUtf8(kEtaCaption), eta_);
    form->addRow(QString::fromUtf8(kFwhmEvCaption), fwhmEv_);
    form->addRow(QString::fromUtf8(kFwhmCmCaption), fwhmCm_);
    auto* note = new QLabel(
        QStringLiteral("Every profile has area 1. The width is Sigma's: the full width at half "
                       "maximum of a Gaussian of standard deviation Sigma."),
        this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(profile_, &QComboBox::currentIndexChanged, this, &BandShapeDialog::profileChanged);
    // textEdited fires only on user edits, not on setText. The mirrored field's update therefore
    // does not call back into widthTyped.
    connect(fwhmEv_, &QLineEdit::textEdited, this, [this] { widthTyped(WidthUnit::Ev); });
    connect(fwhmCm_, &QLineEdit::textEdited, this, [this] { widthTyped(WidthUnit::Cm); });
    // Called once so that η's enabled state matches the initial profile.
    profileChanged();
}

void BandShapeDialog::profileChanged() {
    eta_->setEnabled(profile_->currentIndex() == static_cast<int>(BandProfile::PseudoVoigt));
}

void BandShapeDialog::widthTyped(WidthUnit unit) {
    // The unit is recorded even when its text is no number, so width() still returns that text.
    typed_ = unit;
    QLineEdit* from = unit == WidthUnit::Ev ? fwhmEv_ : fwhmCm_;
    QLineEdit* to = unit == WidthUnit::Ev ? fwhmCm_ : fwhmEv_;
    double value = 0;
    // Text that is not a number clears the other field instead of leaving a stale conversion.
    if (ReadFloatText(from->text().toStdString(), sep_, value) != FloatText::Number) {
        to->clear();
        return;
    }
    to->setText(QString::fromStdString(
        FloatToStr(unit == WidthUnit::Ev ? EvToCm(value) : CmToEv(value), sep_)));
}

BandShape BandShapeDialog::shape() const {
    BandShape shape;
    shape.Profile = static_cast<BandProfile>(profile_->currentIndex());
    // η is read, and can fail, only for pseudo-Voigt. Other profiles keep a default-constructed
    // BandShape's Eta.
    if (shape.Profile == BandProfile::PseudoVoigt)
        shape.Eta = ParseVoigtEta(eta_->text().toStdString(), sep_, kEtaCaption);
    return shape;
}

std::optional<TypedWidth> BandShapeDialog::width() const {
    if (!typed_) return std::nullopt;
    const bool ev = *typed_ == WidthUnit::Ev;
    return TypedWidth{(ev ? fwhmEv_ : fwhmCm_)->text().toStdString(), *typed_,
                      ev ? kFwhmEvCaption : kFwhmCmCaption};
}

}  // namespace quelvant::ui
