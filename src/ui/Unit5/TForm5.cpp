/*
 * Builds the "Compare with Experiment" window with layouts. It has line edits for the energy shift
 * and scale filled from the starting texts, a wrapping label for the similarity message, and three
 * buttons. The buttons, and Return in either edit, only emit this window's signals. The owner does
 * the work and writes its message back through showSimilarity.
 */
#include "ui/Unit5/TForm5.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/FieldCatalogue.h"

namespace quelvant::ui {

namespace {

// The name is converted with its explicit length because a string_view need not end in a null.
// texts.at throws if the field has no starting text.
QLineEdit* makeEdit(Field field, const std::map<Field, std::string>& texts, QWidget* parent) {
    const std::string_view name = FactsOf(field).widget;
    auto* edit = new QLineEdit(QString::fromStdString(texts.at(field)), parent);
    edit->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return edit;
}

QString captionOf(Field field) {
    const std::string_view caption = FactsOf(field).caption;
    // Captions are decoded as UTF-8, unlike the Latin-1 widget names, so they may hold non-ASCII
    // characters.
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

// The Qt::Window flag makes this a separate top-level window even though it has a parent.
TForm5::TForm5(char decimalSeparator, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form5");
    setWindowTitle("Compare with Experiment");

    const auto texts = StartingTexts(decimalSeparator);
    shift_ = makeEdit(Field::EnergyShift, texts, this);
    scale_ = makeEdit(Field::EnergyScale, texts, this);
    similarity_ = new QLabel("no experimental spectrum loaded", this);
    similarity_->setObjectName("SimilarityLabel");
    // A long message wraps within the window's width instead of widening it for good.
    similarity_->setWordWrap(true);
    // With word wrap on, this width is the floor the label wraps against, so a short layout cannot
    // squeeze the message into a narrow column.
    similarity_->setMinimumWidth(260);
    reset_ = new QPushButton("Reset", this);
    reset_->setObjectName("ResetButton");
    fit_ = new QPushButton("Fit shift", this);
    fit_->setObjectName("FitButton");
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("ApplyButton");
    apply_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(captionOf(Field::EnergyShift), shift_);
    form->addRow(captionOf(Field::EnergyScale), scale_);
    form->addRow("Similarity", similarity_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset_);
    // The stretch pushes Reset to the left, apart from Fit and Apply.
    buttons->addStretch();
    buttons->addWidget(fit_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The window takes the size its contents need, growing and shrinking with the message.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(apply_, &QPushButton::clicked, this, &TForm5::applyClick);
    connect(fit_, &QPushButton::clicked, this, &TForm5::fitClick);
    connect(reset_, &QPushButton::clicked, this, &TForm5::resetClick);
    // Return in either edit emits the same applyClick signal as the Apply button.
    connect(shift_, &QLineEdit::returnPressed, this, &TForm5::applyClick);
    connect(scale_, &QLineEdit::returnPressed, this, &TForm5::applyClick);
}

// Only the text changes. The fixed-size constraint then lets the window grow or shrink to fit the
// new message.
void TForm5::showSimilarity(const QString& text) {
    similarity_->setText(text);
}

}  // namespace quelvant::ui
