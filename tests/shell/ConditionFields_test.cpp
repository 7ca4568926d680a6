/*
 * Tests how condition fields are read from a PlainFields set. ReadEsiThresholds parses the f,
 * wavelength and CI limits with the given decimal separator and also keeps the texts as typed.
 * StyleIn gives 1 for any text it cannot read as a whole number. ConditionsMessage quotes the
 * fields verbatim.
 */
#include "shell/ConditionFields.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"

namespace quelvant {
namespace {

TEST(ReadEsiThresholds, KeepsTheTextsAsTypedAndNamesAFieldThatHoldsNoNumber) {
    // Builds fields that hold only the three threshold texts and reads them under a decimal comma,
    // so "0.01" cannot be read.
    const auto read = [](const std::string& f, const std::string& nm, const std::string& ci) {
        PlainFields fields({{Field::FLimit, f}, {Field::NmLimit, nm}, {Field::CiLimit, ci}});
        return ReadEsiThresholds(fields, ',');
    };
    // The leading blank in " 200" does not stop it being read as 200, and the blank stays in
    // nmLimitText.
    const EsiThresholds t = read("0,010", " 200", "0,2");
    EXPECT_EQ(t.fLimitText, "0,010");
    EXPECT_EQ(t.nmLimitText, " 200");
    EXPECT_EQ(t.fLimit, 0.01);
    EXPECT_EQ(t.nmLimit, 200);
    EXPECT_EQ(t.ciLimit, 0.2);

    // Each case has exactly one unreadable field, and the message must begin "The field <caption>
    // holds", which names that field.
    const struct {
        const char* f;
        const char* nm;
        const char* ci;
        const char* caption;
    } bad[] = {{"0.01", "200", "0,2", "threshold of f"},  // a period under a decimal comma
               {"0,01", "", "0,2", "lower limit for wavelength (nm)"},
               {"0,01", "200", "x", "threshold for abs(CI coefficient)"}};
    for (const auto& c : bad) {
        try {
            read(c.f, c.nm, c.ci);
            ADD_FAILURE() << "accepted " << c.caption;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("The field ") + c.caption + " holds"),
                      std::string::npos)
                << e.what();
        }
    }
}

// Blanks before the digits are accepted; an empty text, a fraction and a word all give 1.
TEST(StyleInTest, ReadsTheStyleFieldAndCountsAnUnreadableTextAsOne) {
    const struct {
        std::string text;
        int style;
    } cases[] = {{"4", 4}, {" 7", 7}, {"9", 9}, {"", 1}, {"4.5", 1}, {"four", 1}};
    for (const auto& c : cases) {
        PlainFields fields;
        fields.setText(Field::Style, c.text);
        EXPECT_EQ(StyleIn(fields), c.style) << "'" << c.text << "'";
    }
}

// Each text appears exactly as typed, even when separators are mixed, as with "0,010" beside
// "0.2".
TEST(ConditionsMessageTest, QuotesTheConditionFieldsAsTheyStand) {
    PlainFields fields;
    fields.setText(Field::NmLimit, "100");
    fields.setText(Field::FLimit, "0,010");
    fields.setText(Field::CiLimit, "0.2");
    fields.setText(Field::HomoPosition, "35");
    EXPECT_EQ(ConditionsMessage(fields),
              "The lower wavelength limit is 100 nm. Threshold of f is 0,010. Threshold of CI "
              "coefficients is 0.2. The HOMO has an orbital number of 35. You should change these "
              "conditions, if necessary!");
}

}  // namespace
}  // namespace quelvant
