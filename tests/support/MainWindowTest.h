#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/FieldCatalogue.h"
#include "shell/Fields.h"
#include "shell/Prompter.h"
#include "shell/Session.h"
#include "support/RecordingCanvas.h"
#include "support/Texts.h"

namespace quelvant::test {

// A main window with its starting texts, both pictures and a scripted prompter, run once per
// decimal separator. Texts given to type() and expected() are written with '.'.
class MainWindowTest : public ::testing::TestWithParam<char> {
  protected:
    MainWindowTest() : fields(StartingTexts(GetParam())) {
        session.DecimalSeparator = GetParam();
        fields.setChecked(Field::Correlate, true);
    }

    char sep() const { return GetParam(); }
    void type(Field field, const std::string& text) {
        fields.setText(field, WithSeparator(text, sep()));
    }
    std::string shown(Field field) const { return fields.text(field); }
    std::string expected(const std::string& text) const { return WithSeparator(text, sep()); }

    Session session;
    PlainFields fields;
    PlainPrompter prompter;
    RecordingCanvas energy{933, 408};
    RecordingCanvas wavelength{823, 513};
};

}  // namespace quelvant::test
