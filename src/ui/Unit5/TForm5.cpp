#include "ui/Unit5/TForm5.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/NumberText.h"

namespace quelvant::ui {

TForm5::TForm5(char decimalSeparator, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form5");
    setWindowTitle("Compare with Experiment");

    shift_ = new QLineEdit(QString::fromStdString(FloatToStr(0, decimalSeparator)), this);
    shift_->setObjectName("ShiftEdit");
    scale_ = new QLineEdit(QString::fromStdString(FloatToStr(1, decimalSeparator)), this);
    scale_->setObjectName("ScaleEdit");
    similarity_ = new QLabel("no experimental spectrum loaded", this);
    similarity_->setObjectName("SimilarityLabel");
    fit_ = new QPushButton("Fit shift", this);
    fit_->setObjectName("FitButton");
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("ApplyButton");
    apply_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow("Energy shift (eV)", shift_);
    form->addRow("Energy scale", scale_);
    form->addRow("Similarity", similarity_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fit_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(apply_, &QPushButton::clicked, this, &TForm5::applyClick);
    connect(fit_, &QPushButton::clicked, this, &TForm5::fitClick);
    connect(shift_, &QLineEdit::returnPressed, this, &TForm5::applyClick);
    connect(scale_, &QLineEdit::returnPressed, this, &TForm5::applyClick);
}

void TForm5::showSimilarity(const QString& text) {
    similarity_->setText(text);
}

}  // namespace quelvant::ui
