/*
 * Builds the ESI table conditions window from fixed pixel positions. Each line edit is named and
 * filled from the field catalogue's starting texts for the given decimal separator. A spin box
 * holds the report style, and a read-only line shows that style's example. The OK button only
 * hides the window; other code reads the values through the accessors.
 */
#include "ui/Unit4/TForm4.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <map>
#include <string>
#include <string_view>

#include "esi/TransitionLabel.h"
#include "shell/ConditionFields.h"
#include "shell/FieldCatalogue.h"
#include "ui/Fonts.h"
#include "ui/QtFields.h"

namespace quelvant::ui {

namespace {

QLabel* makeLabel(QWidget* parent, const char* caption, int left, int top) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The catalogue's widget name is a string_view, which need not end in a null, so it is converted
// with its explicit length.
QString widgetName(Field field) {
    const std::string_view name = FactsOf(field).widget;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QLineEdit* makeEdit(QWidget* parent, Field field, const std::map<Field, std::string>& texts,
                    int left, int top, int width) {
    // texts.at throws std::out_of_range if the starting texts lack this field; it never inserts an
    // empty entry.
    auto* edit = new QLineEdit(QString::fromStdString(texts.at(field)), parent);
    edit->setObjectName(widgetName(field));
    edit->setGeometry(left, top, width, 24);
    // Placing the cursor at the start makes a long value show its beginning rather than its end.
    edit->setCursorPosition(0);
    return edit;
}

}  // namespace

TForm4::TForm4(char decimalSeparator, QWidget* parent) : QWidget(parent) {
    setObjectName("Form4");
    setWindowTitle("Conditions for Table");
    // It lives as long as the program; closing the main window alone ends the run.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(Arial(13, true));
    resize(454, 332);
    move(400, 208);

    // One map supplies every field here, so all of them start from texts made for the same
    // separator.
    const auto texts = StartingTexts(decimalSeparator);

    makeLabel(this, "lower limit for wavelength (nm)", 65, 36);
    nm_limit_ = makeEdit(this, Field::NmLimit, texts, 302, 34, 90);
    makeLabel(this, "threshold of f", 183, 75);
    f_limit_ = makeEdit(this, Field::FLimit, texts, 302, 71, 90);
    makeLabel(this, "threshold  for abs(CI coefficient)", 55, 109);
    cicoeff_limit_ = makeEdit(this, Field::CiLimit, texts, 302, 107, 90);
    makeLabel(this, "orbital number of HOMO", 99, 147);
    HOMOpos_ = makeEdit(this, Field::HomoPosition, texts, 302, 145, 90);
    makeLabel(this, "style of report", 57, 186);

    description_ = makeEdit(this, Field::StyleExample, texts, 56, 207, 282);
    // This line only displays the chosen style's example, which styleChange rewrites.
    description_->setReadOnly(true);

    style_ = new QSpinBox(this);
    style_->setObjectName(widgetName(Field::Style));
    style_->setRange(1, 7);
    // QSpinBox clamps to 1..7, so a starting text outside that range lands on the nearer bound. A
    // non-numeric text gives toInt 0, which is clamped to 1.
    style_->setValue(QString::fromStdString(texts.at(Field::Style)).toInt());
    style_->setGeometry(338, 207, 55, 24);
    // The connection is made after setValue, so the starting value does not run styleChange. The
    // example keeps its own starting text until the user changes the style.
    connect(style_, &QSpinBox::textChanged, this, &TForm4::styleChange);

    Button1_ = new QPushButton("OK", this);
    Button1_->setObjectName("Button1");
    Button1_->setGeometry(183, 265, 106, 39);
    connect(Button1_, &QPushButton::clicked, this, &QWidget::hide);

    // The tab chain runs top to bottom through the four fields, then the style box, then OK.
    setTabOrder(nm_limit_, f_limit_);
    setTabOrder(f_limit_, cicoeff_limit_);
    setTabOrder(cicoeff_limit_, HOMOpos_);
    setTabOrder(HOMOpos_, style_);
    setTabOrder(style_, Button1_);
}

void TForm4::styleChange() {
    // The style is read through the same field reader other code uses on this box. When
    // StyleDescription returns no example, the previous text is left in place.
    QtFields fields;
    fields.add(Field::Style, style_);
    if (const auto example = StyleDescription(StyleIn(fields)))
        description_->setText(QString::fromStdString(*example));
}

}  // namespace quelvant::ui
