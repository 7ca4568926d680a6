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

void QtFields::add(std::string name, QWidget* widget) {
    widgets_.insert_or_assign(std::move(name), widget);
}

QWidget* QtFields::widget(std::string_view name) const {
    const auto it = widgets_.find(name);
    // Every name the commands use belongs to a window; a missing one is a wiring fault that must
    // show, not read as an empty text.
    if (it == widgets_.end()) throw Error("No field named " + std::string(name) + " is on screen.");
    return it->second;
}

std::string QtFields::text(std::string_view name) const {
    QWidget* w = widget(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return fromQt(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return fromQt(label->text());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return fromQt(spin->text());
    if (auto* box = qobject_cast<QCheckBox*>(w)) return fromQt(box->text());
    return {};
}

void QtFields::setText(std::string_view name, const std::string& text) {
    QWidget* w = widget(name);
    const QString qtext = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(qtext);
        // Shows the start of a long number, as a field that was just written should.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(qtext);
        label->adjustSize();
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        bool ok = false;
        const int value = qtext.trimmed().toInt(&ok);
        if (ok) spin->setValue(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->setText(qtext);
    }
}

bool QtFields::checked(std::string_view name) const {
    auto* box = qobject_cast<QCheckBox*>(widget(name));
    return box != nullptr && box->isChecked();
}

}  // namespace quelvant::ui
