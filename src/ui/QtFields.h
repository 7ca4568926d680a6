#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/Fields.h"

class QWidget;

namespace quelvant::ui {

// The field texts of the windows by name, read from and written to the widgets themselves, so the
// parameters live where the user sees them. A name maps to a line edit, a label (its caption), a
// spin box or a check box. Texts pass as 8-bit text in the system's encoding.
class QtFields : public Fields {
  public:
    void add(std::string name, QWidget* widget);

    std::string text(std::string_view name) const override;
    void setText(std::string_view name, const std::string& text) override;
    bool checked(std::string_view name) const override;

  private:
    QWidget* widget(std::string_view name) const;

    std::map<std::string, QWidget*, std::less<>> widgets_;
};

}  // namespace quelvant::ui
