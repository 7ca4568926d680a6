/*
 * Drives the main window's parameter handlers and checks what they leave behind: the field texts,
 * the messages the prompter got, and whether the energy and wavelength canvases were drawn on. The
 * MainWindowTest fixture supplies the session, fields, prompter, both canvases and the type,
 * shown, expected and sep helpers, and every test runs once with '.' and once with ','. A test
 * first types texts, then calls a handler as the window would. The handler is a numbered spin
 * button, the leaving of a field, a range edge field, a wavelength window control or a draw
 * command. A redraw is any recorded call, so tests clear the canvases before the step they check.
 */
#include "shell/ParameterHandlers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Error.h"
#include "shell/Drawing.h"
#include "shell/FieldCatalogue.h"
#include "support/MainWindowTest.h"
#include "support/RecordingCanvas.h"
#include "support/StateTables.h"

namespace quelvant {
namespace {

using test::RecordingCanvas;

// Adds a host that draws on both canvases of the base fixture, with one state loaded from the
// start.
class ParameterHandlersTest : public test::MainWindowTest {
  protected:
    // Changes redraw only while states are loaded.
    ParameterHandlersTest() { session.Table = test::StatesAtPhotonWavelengths({{300, 0.5}}); }

    // Any call recorded since the last clear counts as a redraw.
    bool energyRedrawn() const { return !energy.calls.empty(); }
    bool wavelengthRedrawn() const { return !wavelength.calls.empty(); }

    // Declared in this class, so it binds to members the base class has already built.
    Host host{fields, prompter, &energy, &wavelength};
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, ParameterHandlersTest, ::testing::Values('.', ','));

// One click of a spin button: number picks the button and up gives its direction. The before texts
// are typed and the after texts compared, and redrawn applies to both canvases. From the cases:
// buttons 1 to 3 step Sigma by 0.001, 0.01 and 0.1, and buttons 4 to 6 step the spectrum top by
// 0.01, 0.1 and 1. Button 7 steps the left edge by 10 cm-1, 11 the right edge by 100 cm-1 and 14
// the point count by 10. Buttons 17 and 18 step the bar scale by 0.1 and 0.25.
struct StepperCase {
    const char* name;
    std::map<Field, std::string> before;
    int number;
    bool up;
    std::map<Field, std::string> after;  // texts expected afterwards ('.' as separator)
    const char* message;                 // nullptr: none
    bool redrawn;
};

// The refused steps show the bounds. The left edge going from 10010 down to 10000 would reach the
// right edge, 5 cm-1 stepped down would not stay positive, and 19500 stepped up would reach the
// left edge at 20000. A refused step changes nothing, so LeftNm and LeftEv keep their starting
// texts 100 and 1000 even though 10010 was typed into LeftCm. A granted left step converts: 1e7 /
// 10020 = 998.004 nm and 10020 × 1.23984e-4 = 1.2423 eV.
const std::vector<StepperCase> kStepperCases = {
    {"sigma below zero is repaired",
     {{Field::Sigma, "0.005"}},
     2,
     false,
     {{Field::Sigma, "0.2"}},
     "Sigma must be positive!!",
     true},
    {"sigma coarse step up",
     {{Field::Sigma, "0.2"}},
     3,
     true,
     {{Field::Sigma, "0.3"}},
     nullptr,
     true},
    {"sigma fine step down",
     {{Field::Sigma, "0.2"}},
     1,
     false,
     {{Field::Sigma, "0.199"}},
     nullptr,
     true},
    {"top below zero becomes 0.1 silently",
     {{Field::SpectrumTop, "0.5"}},
     6,
     false,
     {{Field::SpectrumTop, "0.1"}},
     nullptr,
     true},
    {"top fine step up",
     {{Field::SpectrumTop, "3.0"}},
     4,
     true,
     {{Field::SpectrumTop, "3.01"}},
     nullptr,
     true},
    {"left edge may not reach the right edge",
     {{Field::LeftCm, "10010"}, {Field::RightCm, "10000"}},
     7,
     false,
     {{Field::LeftCm, "10010"}, {Field::LeftNm, "100"}, {Field::LeftEv, "1000"}},
     "The value must be larger than the lowest photon energy!!",
     false},
    {"left edge up converts its edge",
     {{Field::LeftCm, "10010"}, {Field::RightCm, "10000"}},
     7,
     true,
     {{Field::LeftCm, "10020"},
      {Field::LeftNm, "998.003992015968"},
      {Field::LeftEv, "1.24232297540051"}},
     nullptr,
     true},
    {"right edge must stay positive",
     {{Field::RightCm, "5"}},
     10,
     false,
     {{Field::RightCm, "5"}},
     "The value must be smaller than the highest photon energy, and also must be positive!!",
     false},
    {"right edge may not reach the left edge",
     {{Field::LeftCm, "20000"}, {Field::RightCm, "19500"}},
     12,
     true,
     {{Field::RightCm, "19500"}},
     "The value must be smaller than the highest photon energy, and also must be positive!!",
     false},
    {"right edge down converts its edge",
     {{Field::RightCm, "10000"}},
     11,
     false,
     {{Field::RightCm, "9900"},
      {Field::RightNm, "1010.10101010101"},
      {Field::RightEv, "1.22744485593464"}},
     nullptr,
     true},
    {"points not below 10",
     {{Field::PointCount, "10"}},
     13,
     false,
     {{Field::PointCount, "10"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"points 20 down to 10",
     {{Field::PointCount, "20"}},
     14,
     false,
     {{Field::PointCount, "10"}},
     nullptr,
     true},
    {"points not to 100000",
     {{Field::PointCount, "99999"}},
     13,
     true,
     {{Field::PointCount, "99999"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"points not past 100000",
     {{Field::PointCount, "99950"}},
     15,
     true,
     {{Field::PointCount, "99950"}},
     "Out of Range: 10 < Points 100000 !!",
     false},
    {"scale not to 10",
     {{Field::BarScale, "9.95"}},
     16,
     true,
     {{Field::BarScale, "9.95"}},
     "Out of Range from 0.01 < scale < 10 !!",
     false},
    {"scale not to 0.01",
     {{Field::BarScale, "0.0101"}},
     16,
     false,
     {{Field::BarScale, "0.0101"}},
     "Out of Range from 0.01 < scale < 10 !!",
     false},
    {"scale coarse step up",
     {{Field::BarScale, "1"}},
     18,
     true,
     {{Field::BarScale, "1.25"}},
     nullptr,
     true},
    {"scale middle step down",
     {{Field::BarScale, "1"}},
     17,
     false,
     {{Field::BarScale, "0.9"}},
     nullptr,
     true},
};

// Each case starts from fresh starting texts and empty records. Correlate is checked, so the
// wavelength plot is redrawn along with the energy plot.
TEST_P(ParameterHandlersTest, Steppers) {
    for (const StepperCase& c : kStepperCases) {
        SCOPED_TRACE(c.name);
        fields = PlainFields(StartingTexts(sep()));
        fields.setChecked(Field::Correlate, true);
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
        // Both canvases must agree with redrawn, and a refused step draws on neither.
        EXPECT_EQ(energyRedrawn(), c.redrawn);
        EXPECT_EQ(wavelengthRedrawn(), c.redrawn);
    }
}

// The message must arrive while the field still shows the stepped value -0.005 (0.005 − 0.01) and
// before any drawing; the field is repaired to 0.2 only afterwards.
TEST_P(ParameterHandlersTest, SigmaMessageComesBeforeTheRepairAndTheRedraw) {
    type(Field::Sigma, "0.005");
    // A prompter that records, at the moment of the message, the Sigma text and whether the energy
    // canvas had been drawn on.
    struct Watch : PlainPrompter {
        const Fields* fields = nullptr;
        const RecordingCanvas* canvas = nullptr;
        std::string fieldAtMessage;
        // Starts true, so the check below fails if the message never arrives.
        bool drawnAtMessage = true;
        void message(const std::string& text) override {
            fieldAtMessage = fields->text(Field::Sigma);
            drawnAtMessage = !canvas->calls.empty();
            PlainPrompter::message(text);
        }
    } watch;
    watch.fields = &fields;
    watch.canvas = &energy;
    // A host of its own, with the watching prompter in place of the fixture's.
    Host h{fields, watch, &energy, &wavelength};
    SpinButtonClick(session, h, 2, false);
    EXPECT_EQ(watch.fieldAtMessage, expected("-0.005"));
    EXPECT_FALSE(watch.drawnAtMessage);
    EXPECT_EQ(shown(Field::Sigma), expected("0.2"));
}

// A Sigma typed at or below 0 is refused as the stepper refuses it: one message, the field
// repaired, and the plots drawn with the repaired value; the batch front end gives the same words
// (CliFailures).
TEST_P(ParameterHandlersTest, ATypedSigmaNotAboveZeroIsRepairedWithTheStepperMessage) {
    // A plain negative value, a negative value very close to zero, and zero itself are all refused
    // alike.
    for (const char* typed : {"-0.1", "-1e-300", "0"}) {
        SCOPED_TRACE(typed);
        prompter.messages.clear();
        energy.calls.clear();
        type(Field::Sigma, typed);
        Edit7Exit(session, host);
        EXPECT_EQ(prompter.messages, std::vector<std::string>{"Sigma must be positive!!"});
        EXPECT_EQ(shown(Field::Sigma), expected("0.2"));
        EXPECT_TRUE(energyRedrawn());
        // The drawing uses the repaired value, not the typed one.
        EXPECT_EQ(session.Plot.Sigma, 0.2);
    }
}

TEST_P(ParameterHandlersTest, LeavingAFieldCapsThePointCountAt10000) {
    fields.setText(Field::PointCount, "10001");
    Edit7Exit(session, host);
    // 10001 is over the cap, so there is one message, the field is rewritten to 10000 and the
    // spectrum is drawn with that many points.
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"The number of maximum allowed datapoints is 10000!"});
    EXPECT_EQ(shown(Field::PointCount), "10000");
    EXPECT_TRUE(energyRedrawn());
    EXPECT_EQ(session.Plot.SpectrumEv.size(), 10000u);

    // Exactly 10000 passes without a word.
    prompter.messages.clear();
    Edit7Exit(session, host);
    EXPECT_TRUE(prompter.messages.empty());

    // The cap reads a decimal count, which ReDraw then refuses as no whole number.
    type(Field::PointCount, "300.5");
    EXPECT_THROW(Edit7Exit(session, host), Error);
    // The refused count stays in the field as typed.
    EXPECT_EQ(shown(Field::PointCount), expected("300.5"));
}

TEST_P(ParameterHandlersTest, TypingAWavelengthOrAnEnergyConvertsTheEdge) {
    type(Field::LeftNm, "500");
    // 1e7 / 500 = 20000 cm-1, and 20000 × 1.23984e-4 = 2.4797 eV.
    RangeFieldExit(session, host, Field::LeftNm);
    EXPECT_EQ(shown(Field::LeftCm), "20000");
    EXPECT_EQ(shown(Field::LeftEv), expected("2.47968657764573"));

    type(Field::LeftEv, "5");
    // ApplyRangeField converts without drawing: 5 eV / 1.23984e-4 = 40327.68 cm-1 and 1e7 /
    // 40327.68 = 247.97 nm, while the typed eV text is left as it is.
    ApplyRangeField(fields, Field::LeftEv, sep());
    EXPECT_EQ(shown(Field::LeftCm), expected("40327.6772562692"));
    EXPECT_EQ(shown(Field::LeftNm), expected("247.968657764574"));
    EXPECT_EQ(shown(Field::LeftEv), "5");  // no redraw yet
    energy.calls.clear();
    // Leaving the field both draws and rewrites the eV text from the cm-1 value.
    RangeFieldExit(session, host, Field::LeftEv);
    EXPECT_EQ(shown(Field::LeftEv), expected("4.99999999999999"));  // the round trip through cm-1
    EXPECT_TRUE(energyRedrawn());
}

TEST_P(ParameterHandlersTest, RightEdgeFieldsConvertInTheirOrder) {
    // Each right edge field, once applied, rewrites the other two; here 400 nm gives 1e7 / 400 =
    // 25000 cm-1.
    type(Field::RightNm, "400");
    ApplyRangeField(fields, Field::RightNm, sep());
    EXPECT_EQ(shown(Field::RightCm), "25000");
    EXPECT_EQ(shown(Field::RightEv), expected("3.09960822205717"));
    type(Field::RightEv, "2");
    // 2 eV gives 1e7 × 1.23984e-4 / 2 = 619.92 nm.
    ApplyRangeField(fields, Field::RightEv, sep());
    EXPECT_EQ(shown(Field::RightNm), expected("619.921644411433"));
    type(Field::RightCm, "20000");
    ApplyRangeField(fields, Field::RightCm, sep());
    EXPECT_EQ(shown(Field::RightNm), "500");
    EXPECT_EQ(shown(Field::RightEv), expected("2.47968657764573"));
}

TEST_P(ParameterHandlersTest, AZeroWavelengthIsRefusedWithoutRedraw) {
    type(Field::LeftNm, "0");
    // Zero nm has no wavenumber. The error names the left nm field, and the other two left fields
    // keep their starting texts 100000 and 1000.
    try {
        RangeFieldExit(session, host, Field::LeftNm);
        // FAIL ends the test when no error is thrown, before the field checks.
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("left range edge (nm)"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(shown(Field::LeftCm), "100000");
    EXPECT_EQ(shown(Field::LeftEv), "1000");
    EXPECT_FALSE(energyRedrawn());

    // A wavenumber of 0 names its own field; the eV field is not reached.
    type(Field::RightCm, "0");
    EXPECT_THROW(RangeFieldExit(session, host, Field::RightCm), Error);
    EXPECT_EQ(shown(Field::RightNm), "1000");
    EXPECT_EQ(shown(Field::RightEv), "1000");
}

TEST_P(ParameterHandlersTest, CorrelateNmSpecDecidesWhetherTheWavelengthPlotFollows) {
    // With Correlate off, the Sigma exit, a Sigma step and a left edge exit all redraw the energy
    // plot only.
    fields.setChecked(Field::Correlate, false);
    Edit7Exit(session, host);
    SpinButtonClick(session, host, 3, true);
    RangeFieldExit(session, host, Field::LeftCm);
    EXPECT_TRUE(energyRedrawn());
    EXPECT_FALSE(wavelengthRedrawn());
    // No wavelength plot has been made, so it has no points yet.
    EXPECT_EQ(session.Nm.NmPointCount, 0);
    EXPECT_EQ(shown(Field::WavelengthTop), expected("0.2"));  // not mirrored either

    // Checking Correlate and leaving a field is enough to draw the wavelength plot too.
    fields.setChecked(Field::Correlate, true);
    Edit7Exit(session, host);
    EXPECT_TRUE(wavelengthRedrawn());
    EXPECT_EQ(session.Nm.NmPointCount, 300);
    EXPECT_EQ(session.Plot.Sigma, 0.3);  // the stepped Sigma reached the wavelength plot too
}

TEST_P(ParameterHandlersTest, WavelengthWindowFieldsWriteTheMainWindowAndRedrawBoth) {
    fields.setChecked(Field::Correlate, false);  // the window's handlers redraw it regardless
    type(Field::WavelengthLow, "150");
    // The low wavelength goes into the window's caption and into the main window's left nm edge,
    // which converts it: 1e7 / 150 = 66666.67 cm-1.
    Form2Edit1Exit(session, host);
    EXPECT_EQ(shown(Field::WavelengthLowCaption), "150");
    EXPECT_EQ(shown(Field::LeftNm), "150");
    EXPECT_EQ(shown(Field::LeftCm), expected("66666.6666666667"));
    EXPECT_EQ(shown(Field::LeftEv), expected("8.26562192548579"));
    EXPECT_TRUE(energyRedrawn());
    EXPECT_TRUE(wavelengthRedrawn());
    EXPECT_EQ(session.Nm.NmLow, 150);

    type(Field::WavelengthHigh, "800");
    // 800 nm on the right edge is 1e7 / 800 = 12500 cm-1.
    Form2Edit2Exit(session, host);
    EXPECT_EQ(shown(Field::WavelengthHighCaption), "800");
    EXPECT_EQ(shown(Field::RightCm), "12500");
    EXPECT_EQ(session.Nm.NmHigh, 800);

    type(Field::WavelengthBottom, "0.5");
    type(Field::WavelengthTop, "2");
    // Both vertical limits are copied into the main window, and the y axis then starts below the
    // bottom, at 0.5 − 1.5 × 0.02 = 0.47.
    Form2Edit3Exit(session, host);
    EXPECT_EQ(shown(Field::SpectrumBottom), expected("0.5"));
    EXPECT_EQ(shown(Field::SpectrumTop), "2");
    EXPECT_EQ(session.Plot.AxisYLow, 0.5 - 1.5 * 0.02);
}

TEST_P(ParameterHandlersTest, UpdateButtonAppliesAllFourFields) {
    type(Field::WavelengthLow, "200");
    type(Field::WavelengthHigh, "600");
    type(Field::WavelengthBottom, "0.1");
    type(Field::WavelengthTop, "1.5");
    // One click applies low, high, bottom and top: 200 nm is 50000 cm-1 and 600 nm is 16666.67
    // cm-1.
    Form2Button1Click(session, host);
    EXPECT_EQ(shown(Field::LeftCm), "50000");
    EXPECT_EQ(shown(Field::RightCm), expected("16666.6666666667"));
    EXPECT_EQ(shown(Field::SpectrumBottom), expected("0.1"));
    EXPECT_EQ(shown(Field::SpectrumTop), expected("1.5"));
    EXPECT_EQ(shown(Field::WavelengthLowCaption), "200");
    EXPECT_EQ(shown(Field::WavelengthHighCaption), "600");
    EXPECT_EQ(session.Nm.NmLow, 200);
    EXPECT_EQ(session.Nm.NmHigh, 600);

    // The upper edge is applied first: a bad lower wavelength leaves it done.
    type(Field::WavelengthLow, "0");
    type(Field::WavelengthHigh, "700");
    // The 0 is still copied into the left nm field before it is refused, while the left wavenumber
    // keeps 50000.
    EXPECT_THROW(Form2Button1Click(session, host), Error);
    EXPECT_EQ(shown(Field::RightNm), "700");
    EXPECT_EQ(shown(Field::LeftNm), "0");
    EXPECT_EQ(shown(Field::LeftCm), "50000");
}

}  // namespace
}  // namespace quelvant

namespace quelvant {
namespace {

// Runs of clicks on the Sigma and vertical-range steppers: a value stepped down by the step it
// shows reaches exactly 0 and is repaired, never left as a tiny remainder.
TEST_P(ParameterHandlersTest, SteppingDownToZeroRepairsTheField) {
    // One click, and the text the field must show after it.
    struct Click {
        int number;
        bool up;
        const char* shows;  // '.' as separator
    };
    // Each case types a start value, or keeps the starting text, then clicks in order;
    // sigmaMessages is how many Sigma messages the whole run must show. Sigma reaching 0 is set to
    // 0.2 with a message, while the top reaching 0 is set to 0.1 without one. For example, 0.03
    // stepped down twice by 0.01 shows 0.01, and a third step gives 0.2.
    const struct {
        Field field;
        const char* typed;  // nullptr: the starting text
        std::vector<Click> clicks;
        int sigmaMessages;
    } cases[] = {
        {Field::Sigma, nullptr, {{3, false, "0.1"}, {3, false, "0.2"}}, 1},
        {Field::Sigma, "0.3", {{3, false, "0.2"}, {3, false, "0.1"}, {3, false, "0.2"}}, 1},
        {Field::Sigma, "0.03", {{2, false, "0.02"}, {2, false, "0.01"}, {2, false, "0.2"}}, 1},
        {Field::Sigma, "0.002", {{1, false, "0.001"}, {1, false, "0.2"}}, 1},
        {Field::Sigma,
         "0.1",
         {{1, true, "0.101"},
          {2, true, "0.111"},
          {2, false, "0.101"},
          {1, false, "0.1"},
          {3, false, "0.2"}},
         1},
        {Field::SpectrumTop, nullptr, {{6, false, "2"}, {6, false, "1"}, {6, false, "0.1"}}, 0},
        {Field::SpectrumTop, "0.2", {{5, false, "0.1"}, {5, false, "0.1"}}, 0},
        {Field::SpectrumTop,
         "0.03",
         {{4, false, "0.02"}, {4, false, "0.01"}, {4, false, "0.1"}},
         0},
    };
    // The starting texts are Sigma 0.2 and top 3, as the first case of each field shows. The mixed
    // case climbs 0.1 → 0.101 → 0.111, comes back to 0.1, then steps by 0.1 to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "starting text");
        // The fields and the prompter's messages are reset for each case, so the message count is
        // per case.
        fields = PlainFields(StartingTexts(sep()));
        prompter.messages.clear();
        if (c.typed) type(c.field, c.typed);
        for (const Click& click : c.clicks) {
            SpinButtonClick(session, host, click.number, click.up);
            EXPECT_EQ(shown(c.field), expected(click.shows)) << click.number;
        }
        EXPECT_EQ(prompter.messages,
                  std::vector<std::string>(static_cast<std::size_t>(c.sigmaMessages),
                                           "Sigma must be positive!!"));
    }
    // Twenty fine steps down from 0.2 end at 0, not at a remainder.
    fields = PlainFields(StartingTexts(sep()));
    prompter.messages.clear();
    // 0.2 − 19 × 0.01 = 0.01 is still above zero, so there is no message yet; the twentieth click
    // reaches 0.
    for (int i = 0; i < 19; ++i) SpinButtonClick(session, host, 2, false);
    EXPECT_EQ(shown(Field::Sigma), expected("0.01"));
    EXPECT_TRUE(prompter.messages.empty());
    SpinButtonClick(session, host, 2, false);
    EXPECT_EQ(shown(Field::Sigma), expected("0.2"));
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Sigma must be positive!!"});
}

// A count the field's cap did not see (typed, then a menu command) is refused before drawing.
TEST_P(ParameterHandlersTest, APointCountOf100000OrMoreIsRefusedBeforeDrawing) {
    // Every draw command checks the count itself, both at 100000 and at a count near the int
    // limit.
    const std::vector<void (*)(Session&, Host&)> commands{Draw, ReDraw, DrawNm};
    for (const char* count : {"100000", "2000000000"})
        for (auto* command : commands) {
            SCOPED_TRACE(count);
            energy.calls.clear();
            wavelength.calls.clear();
            type(Field::PointCount, count);
            try {
                command(session, host);
                // Reached only without an error; the loop goes on to the next command.
                ADD_FAILURE() << "drawn";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find("npoints in spectral description"),
                          std::string::npos)
                    << e.what();
            }
            // A refused count must not reach either canvas.
            EXPECT_FALSE(energyRedrawn());
            EXPECT_FALSE(wavelengthRedrawn());
        }
    // Draw is not a field exit, so the cap of 10000 does not apply and all 99999 points are drawn.
    type(Field::PointCount, "99999");
    Draw(session, host);
    EXPECT_EQ(session.Plot.SpectrumEv.size(), 99999u);
}

// With nothing loaded the fields still follow each other, but nothing is drawn or refused, even
// after a Draw that found nothing to draw.
TEST_P(ParameterHandlersTest, WithoutStatesChangesUpdateTheFieldsAndDrawNothing) {
    // Clearing the table leaves no states, so Draw refuses. Its records are then cleared, and the
    // later checks see only what follows.
    session.Table = ExcitationTable{};
    EXPECT_THROW(Draw(session, host), Error);
    energy.calls.clear();
    prompter.messages.clear();

    // The left edge converts as it does with states loaded, and it also reaches the wavelength
    // window's low field.
    type(Field::LeftNm, "500");
    RangeFieldExit(session, host, Field::LeftNm);
    EXPECT_EQ(shown(Field::LeftCm), "20000");
    EXPECT_EQ(shown(Field::LeftEv), expected("2.47968657764573"));
    EXPECT_EQ(shown(Field::WavelengthLow), "500");
    // Steppers still change their fields: Sigma goes from 0.2 to 0.3 and the left edge from 20000
    // to 20010 cm-1.
    SpinButtonClick(session, host, 3, true);
    EXPECT_EQ(shown(Field::Sigma), expected("0.3"));
    SpinButtonClick(session, host, 7, true);
    EXPECT_EQ(shown(Field::LeftCm), "20010");
    Edit7Exit(session, host);
    type(Field::WavelengthHigh, "800");
    Form2Edit2Exit(session, host);
    EXPECT_EQ(shown(Field::RightNm), "800");
    Form2Button1Click(session, host);

    // None of these steps gave a message or drew.
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(energyRedrawn());
    EXPECT_FALSE(wavelengthRedrawn());

    // A text that is no number is still reported when its field is left.
    type(Field::Sigma, "x");
    EXPECT_THROW(Edit7Exit(session, host), Error);
}

// An edge whose conversion would be infinite is refused naming the field typed into, and no
// range field changes.
TEST_P(ParameterHandlersTest, AnEdgeTooLargeOrSmallToConvertIsRefused) {
    // Each typed edge overflows when converted. 1e7 / 1e-320 nm and 1e308 eV / 1.23984e-4 both
    // exceed the largest double. 1e-315 eV gives about 8e-312 cm-1, whose wavelength 1e7 / 8e-312
    // overflows too.
    const struct {
        Field field;
        const char* typed;
    } cases[] = {
        {Field::LeftNm, "1e-320"},  {Field::LeftEv, "1e308"},  {Field::RightNm, "-1e-320"},
        {Field::RightEv, "-1e308"}, {Field::LeftEv, "1e-315"}, {Field::LeftCm, "1e-315"},
    };
    const Field range[] = {Field::LeftCm,  Field::LeftNm,  Field::LeftEv,
                           Field::RightCm, Field::RightNm, Field::RightEv};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fields = PlainFields(StartingTexts(sep()));
        energy.calls.clear();
        type(c.field, c.typed);
        // The snapshot is taken after typing, so the typed field must keep its typed text and the
        // other five their starting texts.
        const PlainFields before = fields;
        try {
            RangeFieldExit(session, host, c.field);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // rfind at 0 checks that the message starts with the description of the field typed
            // into.
            EXPECT_EQ(std::string(e.what()).rfind(FieldDescription(c.field), 0), 0u) << e.what();
        }
        for (Field f : range) EXPECT_EQ(shown(f), before.text(f)) << f;
        EXPECT_FALSE(energyRedrawn());
    }
}

}  // namespace
}  // namespace quelvant
