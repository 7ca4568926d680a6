/*
 * Keeps a map from each field to the widget that shows it, and reads or writes the field's text in
 * that widget by testing which of four widget kinds it is. add checks the widget's object name
 * against the catalogue before storing it, and every later read or write looks the widget up
 * again, throwing FieldNotHeld for a field never added. Texts cross between std::string and
 * QString in the local 8-bit encoding.
 */
#include "ui/QtFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>

#include "common/Error.h"

namespace quelvant::ui {

namespace {
QString toQt(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}
std::string fromQt(const QString& text) {
    return text.toLocal8Bit().toStdString();
}
}  // namespace

void QtFields::add(Field field, QWidget* widget) {
    const FieldFacts& facts = FactsOf(field);
    // A widget joined to the wrong field is a wiring fault that must show at once.
    if (widget->objectName().toStdString() != facts.widget)
        throw Error("The field " + std::string(facts.caption) + " was joined to a widget named " +
                    widget->objectName().toStdString() + ".");
    // Adding a field a second time keeps the later widget.
    widgets_.insert_or_assign(field, widget);
}

QWidget* QtFields::widget(Field field) const {
    const auto it = widgets_.find(field);
    if (it == widgets_.end()) throw FieldNotHeld(field);
    return it->second;
}

std::string QtFields::text(Field field) const {
    QWidget* w = widget(field);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return fromQt(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return fromQt(label->text());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return fromQt(spin->text());
    if (auto* box = qobject_cast<QCheckBox*>(w)) return fromQt(box->text());
    // A widget of any other kind reads as empty text.
    return {};
}

void QtFields::setText(Field field, const std::string& text) {
    QWidget* w = widget(field);
    const QString qtext = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(qtext);
        // Shows the start of a long number, as a field that was just written should.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(qtext);
        label->adjustSize();
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // A spin box takes only text that parses as an integer once trimmed: " 42 " sets 42, while
        // "4.2" or "" leaves the value unchanged.
        bool ok = false;
        const int value = qtext.trimmed().toInt(&ok);
        if (ok) spin->setValue(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // For a check box the text is its caption; its ticked state is read only through checked.
        box->setText(qtext);
    }
}

bool QtFields::checked(Field field) const {
    auto* box = qobject_cast<QCheckBox*>(widget(field));
    // A field whose widget is not a check box reads as unchecked, but a field never added still
    // throws through widget.
    return box != nullptr && box->isChecked();
}

}  // namespace quelvant::ui
