#pragma once

#include <map>
#include <string>

#include "shell/Fields.h"

class QWidget;

namespace quelvant::ui {

// The field texts of the windows, read from and written to the widgets themselves, so the
// parameters live where the user sees them. A field maps to a line edit, a label (its caption), a
// spin box or a check box. Texts pass as 8-bit text in the system's encoding.
class QtFields : public Fields {
  public:
    // The widget must carry the field's widget name from the catalogue.
    void add(Field field, QWidget* widget);

    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    bool checked(Field field) const override;

  private:
    QWidget* widget(Field field) const;

    std::map<Field, QWidget*> widgets_;
};

}  // namespace quelvant::ui
