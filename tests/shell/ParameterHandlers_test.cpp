#include "shell/ParameterHandlers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Error.h"
#include "shell/StartingTexts.h"
#include "support/MainWindowTest.h"
#include "support/RecordingCanvas.h"

namespace quelvant {
namespace {

using test::RecordingCanvas;

class ParameterHandlersTest : public test::MainWindowTest {
  protected:
    bool energyRedrawn() const { return !energy.calls.empty(); }
    bool wavelengthRedrawn() const { return !wavelength.calls.empty(); }

    Host host{fields, prompter, &energy, &wavelength};
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, ParameterHandlersTest, ::testing::Values('.', ','));

struct StepperCase {
    const char* name;
    std::map<std::string, std::string> before;
    int number;
    bool up;
    std::map<std::string, std::string> after;  // texts expected afterwards ('.' as separator)
    const char* message;                       // nullptr: none
    bool redrawn;
};

const std::vector<StepperCase> kStepperCases = {
    {"sigma below zero is repaired",
     {{"Edit5", "0.005"}},
     2,
     false,
     {{"Edit5", "0.2"}},
     "Sigma must be positive!!",
     true},
    {"sigma coarse step up", {{"Edit5", "0.2"}}, 3, true, {{"Edit5", "0.3"}}, nullptr, true},
    {"sigma fine step down", {{"Edit5", "0.2"}}, 1, false, {{"Edit5", "0.199"}}, nullptr, true},
    {"top below zero becomes 0.1 silently",
     {{"Edit7", "0.5"}},
     6,
     false,
     {{"Edit7", "0.1"}},
     nullptr,
     true},
    {"top fine step up", {{"Edit7", "3.0"}}, 4, true, {{"Edit7", "3.01"}}, nullptr, true},
    {"left edge may not reach the right edge",
     {{"Edit1", "10010"}, {"Edit2", "10000"}},
     7,
     false,
     {{"Edit1", "10010"}, {"Edit3", "100"}, {"Edit9", "1000"}},
     "The value must be larger than the lowest photon energy!!",
     false},
    {"left edge up converts its edge",
     {{"Edit1", "10010"}, {"Edit2", "10000"}},
     7,
     true,
     {{"Edit1", "10020"}, {"Edit3", "998.003992015968"}, {"Edit9", "1.24232297540051"}},
     nullptr,
     true},
    {"right edge must stay positive",
     {{"Edit2", "5"}},
     10,
     false,
     {{"Edit2", "5"}},
     "The value must be smaller than the highest photon energy, and also must be positive!!",
     false},
    {"right edge may not reach the left edge",
     {{"Edit1", "20000"}, {"Edit2", "19500"}},
     12,
     true,
     {{"Edit2", "19500"}},
     "The value must be smaller than the highest photon energy, and also must be positive!!",
     false},
    {"right edge down converts its edge",
     {{"Edit2", "10000"}},
     11,
     false,
     {{"Edit2", "9900"}, {"Edit4", "1010.10101010101"}, {"Edit10", "1.22744485593464"}},
     nullptr,
     true},
    {"points not below 10",
     {{"Edit8", "10"}},
     13,
     false,
     {{"Edit8", "10"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"points 20 down to 10", {{"Edit8", "20"}}, 14, false, {{"Edit8", "10"}}, nullptr, true},
    {"points not to 100000",
     {{"Edit8", "99999"}},
     13,
     true,
     {{"Edit8", "99999"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"points not past 100000",
     {{"Edit8", "99950"}},
     15,
     true,
     {{"Edit8", "99950"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"scale not to 10",
     {{"Edit11", "9.95"}},
     16,
     true,
     {{"Edit11", "9.95"}},
     "Out of Range from 0.01 < scale < 10 !!",
     false},
    {"scale not to 0.01",
     {{"Edit11", "0.0101"}},
     16,
     false,
     {{"Edit11", "0.0101"}},
     "Out of Range from 0.01 < scale < 10 !!",
     false},
    {"scale coarse step up", {{"Edit11", "1"}}, 18, true, {{"Edit11", "1.25"}}, nullptr, true},
    {"scale middle step down", {{"Edit11", "1"}}, 17, false, {{"Edit11", "0.9"}}, nullptr, true},
};

TEST_P(ParameterHandlersTest, Steppers) {
    for (const StepperCase& c : kStepperCases) {
        SCOPED_TRACE(c.name);
        fields = PlainFields(StartingTexts(sep()));
        fields.setChecked("CheckBox1", true);
        prompter.messages.clear();
        energy.calls.clear();
        wavelength.calls.clear();
        for (const auto& [field, text] : c.before) type(field, text);

        SpinButtonClick(session, host, c.number, c.up);

        for (const auto& [field, text] : c.after) EXPECT_EQ(shown(field), expected(text)) << field;
        if (c.message) {
            EXPECT_EQ(prompter.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(prompter.messages.empty());
        }
        EXPECT_EQ(energyRedrawn(), c.redrawn);
        EXPECT_EQ(wavelengthRedrawn(), c.redrawn);
    }
}

TEST_P(ParameterHandlersTest, SigmaMessageComesBeforeTheRepairAndTheRedraw) {
    type("Edit5", "0.005");
    struct Watch : PlainPrompter {
        const Fields* fields = nullptr;
        const RecordingCanvas* canvas = nullptr;
        std::string fieldAtMessage;
        bool drawnAtMessage = true;
        void message(const std::string& text) override {
            fieldAtMessage = fields->text("Edit5");
            drawnAtMessage = !canvas->calls.empty();
            PlainPrompter::message(text);
        }
    } watch;
    watch.fields = &fields;
    watch.canvas = &energy;
    Host h{fields, watch, &energy, &wavelength};
    SpinButtonClick(session, h, 2, false);
    EXPECT_EQ(watch.fieldAtMessage, expected("-0.005"));
    EXPECT_FALSE(watch.drawnAtMessage);
    EXPECT_EQ(shown("Edit5"), expected("0.2"));
}

TEST_P(ParameterHandlersTest, LeavingAFieldCapsThePointCountAt10000) {
    fields.setText("Edit8", "10001");
    Edit7Exit(session, host);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"The number of maximum allowed datapoints is 10000!"});
    EXPECT_EQ(shown("Edit8"), "10000");
    EXPECT_TRUE(energyRedrawn());
    EXPECT_EQ(session.Plot.SpectrumEv.size(), 10000u);

    // Exactly 10000 passes without a word.
    prompter.messages.clear();
    Edit7Exit(session, host);
    EXPECT_TRUE(prompter.messages.empty());

    // The cap reads a decimal count, which ReDraw then refuses as no whole number.
    type("Edit8", "300.5");
    EXPECT_THROW(Edit7Exit(session, host), Error);
    EXPECT_EQ(shown("Edit8"), expected("300.5"));
}

TEST_P(ParameterHandlersTest, TypingAWavelengthOrAnEnergyConvertsTheEdge) {
    type("Edit3", "500");
    RangeFieldExit(session, host, "Edit3");
    EXPECT_EQ(shown("Edit1"), "20000");
    EXPECT_EQ(shown("Edit9"), expected("2.47968657764573"));

    type("Edit9", "5");
    ApplyRangeField(fields, "Edit9", sep());
    EXPECT_EQ(shown("Edit1"), expected("40327.6772562692"));
    EXPECT_EQ(shown("Edit3"), expected("247.968657764574"));
    EXPECT_EQ(shown("Edit9"), "5");  // no redraw yet
    energy.calls.clear();
    RangeFieldExit(session, host, "Edit9");
    EXPECT_EQ(shown("Edit9"), expected("4.99999999999999"));  // the round trip through cm-1
    EXPECT_TRUE(energyRedrawn());
}

TEST_P(ParameterHandlersTest, RightEdgeFieldsConvertInTheirOrder) {
    type("Edit4", "400");
    ApplyRangeField(fields, "Edit4", sep());
    EXPECT_EQ(shown("Edit2"), "25000");
    EXPECT_EQ(shown("Edit10"), expected("3.09960822205717"));
    type("Edit10", "2");
    ApplyRangeField(fields, "Edit10", sep());
    EXPECT_EQ(shown("Edit4"), expected("619.921644411433"));
    type("Edit2", "20000");
    ApplyRangeField(fields, "Edit2", sep());
    EXPECT_EQ(shown("Edit4"), "500");
    EXPECT_EQ(shown("Edit10"), expected("2.47968657764573"));
}

TEST_P(ParameterHandlersTest, AZeroWavelengthIsRefusedWithoutRedraw) {
    type("Edit3", "0");
    try {
        RangeFieldExit(session, host, "Edit3");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Edit3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(shown("Edit1"), "100000");
    EXPECT_EQ(shown("Edit9"), "1000");
    EXPECT_FALSE(energyRedrawn());

    // A wavenumber of 0 names its own field; the eV field is not reached.
    type("Edit2", "0");
    EXPECT_THROW(RangeFieldExit(session, host, "Edit2"), Error);
    EXPECT_EQ(shown("Edit4"), "1000");
    EXPECT_EQ(shown("Edit10"), "1000");
}

TEST_P(ParameterHandlersTest, CorrelateNmSpecDecidesWhetherTheWavelengthPlotFollows) {
    fields.setChecked("CheckBox1", false);
    Edit7Exit(session, host);
    SpinButtonClick(session, host, 3, true);
    RangeFieldExit(session, host, "Edit1");
    EXPECT_TRUE(energyRedrawn());
    EXPECT_FALSE(wavelengthRedrawn());
    EXPECT_EQ(session.Nm.NmPointCount, 0);
    EXPECT_EQ(shown("Form2.Edit4"), expected("0.2"));  // not mirrored either

    fields.setChecked("CheckBox1", true);
    Edit7Exit(session, host);
    EXPECT_TRUE(wavelengthRedrawn());
    EXPECT_EQ(session.Nm.NmPointCount, 300);
    EXPECT_EQ(session.Plot.Sigma, 0.3);  // the stepped Sigma reached the wavelength plot too
}

TEST_P(ParameterHandlersTest, WavelengthWindowFieldsWriteTheMainWindowAndRedrawBoth) {
    fields.setChecked("CheckBox1", false);  // the window's handlers redraw it regardless
    type("Form2.Edit1", "150");
    Form2Edit1Exit(session, host);
    EXPECT_EQ(shown("Form2.xmin"), "150");
    EXPECT_EQ(shown("Edit3"), "150");
    EXPECT_EQ(shown("Edit1"), expected("66666.6666666667"));
    EXPECT_EQ(shown("Edit9"), expected("8.26562192548579"));
    EXPECT_TRUE(energyRedrawn());
    EXPECT_TRUE(wavelengthRedrawn());
    EXPECT_EQ(session.Nm.NmLow, 150);

    type("Form2.Edit2", "800");
    Form2Edit2Exit(session, host);
    EXPECT_EQ(shown("Form2.xmax"), "800");
    EXPECT_EQ(shown("Edit2"), "12500");
    EXPECT_EQ(session.Nm.NmHigh, 800);

    type("Form2.Edit3", "0.5");
    type("Form2.Edit4", "2");
    Form2Edit3Exit(session, host);
    EXPECT_EQ(shown("Edit6"), expected("0.5"));
    EXPECT_EQ(shown("Edit7"), "2");
    EXPECT_EQ(session.Plot.AxisYLow, 0.5 - 1.5 * 0.02);
}

TEST_P(ParameterHandlersTest, UpdateButtonAppliesAllFourFields) {
    type("Form2.Edit1", "200");
    type("Form2.Edit2", "600");
    type("Form2.Edit3", "0.1");
    type("Form2.Edit4", "1.5");
    Form2Button1Click(session, host);
    EXPECT_EQ(shown("Edit1"), "50000");
    EXPECT_EQ(shown("Edit2"), expected("16666.6666666667"));
    EXPECT_EQ(shown("Edit6"), expected("0.1"));
    EXPECT_EQ(shown("Edit7"), expected("1.5"));
    EXPECT_EQ(shown("Form2.xmin"), "200");
    EXPECT_EQ(shown("Form2.xmax"), "600");
    EXPECT_EQ(session.Nm.NmLow, 200);
    EXPECT_EQ(session.Nm.NmHigh, 600);

    // The upper edge is applied first: a bad lower wavelength leaves it done.
    type("Form2.Edit1", "0");
    type("Form2.Edit2", "700");
    EXPECT_THROW(Form2Button1Click(session, host), Error);
    EXPECT_EQ(shown("Edit4"), "700");
    EXPECT_EQ(shown("Edit3"), "0");
    EXPECT_EQ(shown("Edit1"), "50000");
}

}  // namespace
}  // namespace quelvant
