// The main and wavelength windows' events running their commands on the window's session: what
// the user then sees in the fields, the listing and the pictures, and errors shown, not thrown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <string>

#include "WindowsFixture.h"
#include "spectrum/Colour.h"
#include "spectrum/PlotMapping.h"
#include "ui/ImageView.h"
#include "ui/StepperButton.h"

namespace quelvant::test {
namespace {

const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kGreenPixel = qRgb(0, 128, 0);

QRgb Pixel(Colour c) {
    return qRgb(c.r, c.g, c.b);
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhitePixel) return false;
    return true;
}

void Leave(QWidget* field, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(field, &out);
}

class EachSeparator : public ::testing::TestWithParam<char> {};

// No states, the starting fields (range 0 to 3.0, 300 points): the zero line and the flat total
// spectrum lie together on row 408 - Round(408 * 0.15 / 3.3), on an otherwise white picture.
TEST_P(EachSeparator, ReDrawOnTheStartingFieldsDrawsOneGreenRow) {
    WindowsFixture f(GetParam());
    f.form1().findChild<QPushButton*>("Button3")->click();
    EXPECT_TRUE(f.prompter.messages.empty());

    const QImage& image = f.form1().Image1()->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The ends of the row are the lines' end points, left out or not by the drawing.
            if (y == 389 && (x == 0 || x == image.width() - 1)) continue;
            ASSERT_EQ(image.pixel(x, y), y == 389 ? kGreenPixel : kWhitePixel) << x << "," << y;
        }
}

// The first Draw with nothing loaded: the eV edges are written, then the empty range stops it.
// The message comes through the prompter, the fields keep what was written, the picture stays.
TEST_P(EachSeparator, AnErrorInAHandlerIsShownAndKeepsWhatWasWritten) {
    const char sep = GetParam();
    WindowsFixture f(sep);
    f.form1().findChild<QPushButton*>("Button1")->click();
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_FALSE(f.prompter.messages[0].empty());
    std::string left = "12.3984328882287";
    std::string right = "1.23984328882287";
    left[2] = sep;
    right[1] = sep;
    EXPECT_EQ(f.text(9), left);
    EXPECT_EQ(f.text(10), right);
    EXPECT_EQ(f.text(6), "0");
    EXPECT_EQ(f.text(7), "0");
    EXPECT_TRUE(AllWhite(f.form1().Image1()->image()));

    // The next event converts its fields and, with nothing loaded, draws nothing and says
    // nothing of the empty vertical range that Draw left.
    f.type(3, "500");
    Leave(f.form1().edit(3), Qt::TabFocusReason);
    EXPECT_EQ(f.text(1), "20000");
    EXPECT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_TRUE(AllWhite(f.form1().Image1()->image()));
}

// A refused value is reported once; the focus then goes back to the refused field with its text
// selected, so that what the user types next replaces it instead of landing in the next field,
// whose own exit would report the same value again.
TEST(RefusedField, TakesTheFocusBackWithItsTextSelected) {
    struct Case {
        int edit;
        const char* typed;
        const char* message;  // a part of it
        const char* selected;
    };
    for (const Case& c : {Case{5, "0", "Sigma must be positive!!", "0.2"},
                          Case{5, "-0.1", "Sigma must be positive!!", "0.2"},
                          Case{8, "abc", "npoints in spectral description", "abc"},
                          Case{3, "0", "division by zero", "0"}}) {
        SCOPED_TRACE(c.typed);
        WindowsFixture f;
        f.form1().show();
        QApplication::setActiveWindow(&f.form1());
        QLineEdit* refused = f.form1().edit(c.edit);
        QLineEdit* next = f.form1().edit(c.edit == 8 ? 9 : c.edit + 1);
        refused->setFocus(Qt::OtherFocusReason);
        f.type(c.edit, c.typed);
        next->setFocus(Qt::TabFocusReason);  // as Tab does
        QApplication::processEvents();
        ASSERT_EQ(f.prompter.messages.size(), 1u);
        EXPECT_NE(f.prompter.messages[0].find(c.message), std::string::npos)
            << f.prompter.messages[0];
        EXPECT_TRUE(refused->hasFocus());
        EXPECT_EQ(refused->selectedText().toStdString(), c.selected);
        EXPECT_EQ(f.prompter.messages.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(PeriodAndComma, EachSeparator, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "Period" : "Comma"; });

// A table opened through the menu is listed and drawn: the state's bar stands in its colour at the
// column of its energy, from the zero line up to its f.
TEST(Handlers, OpenedTableIsListedAndDrawn) {
    WindowsFixture f;
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
    f.form1().findChild<QAction*>("Open1")->trigger();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();

    auto* listing = f.form1().findChild<QTableView*>("StringGrid1")->model();
    EXPECT_EQ(listing->headerData(0, Qt::Horizontal).toString(), "transition");
    EXPECT_EQ(listing->headerData(4, Qt::Horizontal).toString(), "eV");
    ASSERT_EQ(listing->rowCount(), 1);
    EXPECT_EQ(listing->index(0, 0).data().toString(), "S0 --> S1");
    EXPECT_EQ(listing->index(0, 1).data().toString(), "250");
    EXPECT_EQ(listing->index(0, 4).data().toString(), "4.959373");

    const Session& s = f.form1().session();
    const int x = ToScreenXReversed(s.Plot, s.Table.EnergyEv[1]);
    const int zero = ToScreenY(s.Plot, 0);
    const int top = ToScreenY(s.Plot, 0.5);
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 932);
    ASSERT_LT(top + 2, zero);
    const QImage& image = f.form1().Image1()->image();
    for (int y = top + 1; y < zero; ++y)
        EXPECT_EQ(image.pixel(x, y), Pixel(StateColour(1))) << "row " << y;
    EXPECT_EQ(image.pixel(x, top - 1), kWhitePixel);
    EXPECT_EQ(image.pixel(x - 1, (top + zero) / 2), kWhitePixel);
    EXPECT_EQ(image.pixel(x, zero), kGreenPixel);
}

// The messages after a load stand over its results: when the conditions message is shown, the
// listing, the ESI grid and the picture already show the new log, not the table loaded before.
TEST(Handlers, ALoadShowsItsResultsBeforeTheConditionsMessage) {
    struct Watching : PlainPrompter {
        ui::TForm1* form = nullptr;
        int listingRows = -1;
        QString firstWavelength;
        int esiRows = -1;
        QImage picture;
        void message(const std::string& text) override {
            PlainPrompter::message(text);
            if (text.rfind("The lower wavelength limit", 0) != 0) return;
            const auto* listing = form->findChild<QTableView*>("StringGrid1")->model();
            listingRows = listing->rowCount();
            firstWavelength = listing->index(0, 1).data().toString();
            esiRows = form->findChild<QTableView*>("StringGrid2")->model()->rowCount();
            picture = form->Image1()->image().copy();
        }
    } watching;
    WindowsFixture f;
    watching.form = &f.form1();
    f.form1().setPrompter(watching);
    watching.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
    f.form1().findChild<QAction*>("Open1")->trigger();
    ASSERT_EQ(f.form1().findChild<QTableView*>("StringGrid1")->model()->rowCount(), 1);
    // No log loaded yet: the ESI grid keeps its designed empty rows.
    EXPECT_EQ(f.form1().findChild<QTableView*>("StringGrid2")->model()->rowCount(), 5);

    watching.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/unrestricted.log");
    f.form1().findChild<QAction*>("OpenGaussianLog1")->trigger();
    const Session& s = f.form1().session();
    ASSERT_GT(s.Table.StateCount, 1);
    EXPECT_EQ(watching.listingRows, s.Table.StateCount);
    EXPECT_EQ(watching.firstWavelength.toStdString(), s.StateListing[1][1]);
    EXPECT_EQ(watching.esiRows, static_cast<int>(EsiGrid(s.Esi).size()));
    EXPECT_EQ(watching.picture, f.form1().Image1()->image());
}

struct LeaveCase {
    const char* name;
    Qt::FocusReason reason;
    bool runsExit;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldLeft : public ::testing::TestWithParam<LeaveCase> {};

// Tab, Shift+Tab, the mouse or a shortcut move on within the window; switching windows, opening a
// menu or the program moving the focus is no leave.
TEST_P(FieldLeft, RunsTheExitHandlerOnlyWhenTheUserMovesOn) {
    WindowsFixture f;
    f.type(3, "500");
    Leave(f.form1().edit(3), GetParam().reason);
    EXPECT_EQ(f.text(1), GetParam().runsExit ? "20000" : "100000");
    EXPECT_TRUE(f.prompter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, FieldLeft,
                         ::testing::Values(LeaveCase{"Tab", Qt::TabFocusReason, true},
                                           LeaveCase{"Backtab", Qt::BacktabFocusReason, true},
                                           LeaveCase{"Mouse", Qt::MouseFocusReason, true},
                                           LeaveCase{"Shortcut", Qt::ShortcutFocusReason, true},
                                           LeaveCase{"OtherWindow", Qt::ActiveWindowFocusReason,
                                                     false},
                                           LeaveCase{"Popup", Qt::PopupFocusReason, false},
                                           LeaveCase{"MenuBar", Qt::MenuBarFocusReason, false},
                                           LeaveCase{"ByProgram", Qt::OtherFocusReason, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An edge typed so small or large that another unit would be infinite is refused in a message
// naming the field by its caption; no field shows "INF".
TEST(Handlers, AnEdgeThatWouldConvertToInfinityIsRefusedNamingItsField) {
    const struct {
        int edit;
        const char* typed;
        const char* caption;
    } cases[] = {{3, "1e-320", "left range edge (nm)"},
                 {9, "1e308", "left range edge (eV)"},
                 {4, "1e-320", "right range edge (nm)"}};
    for (const auto& c : cases) {
        WindowsFixture f;
        f.type(c.edit, c.typed);
        Leave(f.form1().edit(c.edit), Qt::TabFocusReason);
        ASSERT_EQ(f.prompter.messages.size(), 1u) << c.typed;
        EXPECT_EQ(f.prompter.messages[0].rfind(c.caption, 0), 0u) << f.prompter.messages[0];
        for (int e = 1; e <= 11; ++e)
            EXPECT_EQ(f.text(e).find("INF"), std::string::npos) << "Edit" << e;
        EXPECT_EQ(f.text(1), "100000");
    }
}

struct BadField {
    const char* name;
    bool wavelengthWindow;  // the field lies in the wavelength window, else in the main window
    int edit;
};

class ErrorBox : public ::testing::TestWithParam<BadField> {};

// With the program's own boxes (no scripted prompter): a text that is not a number, left in a
// field, ends the handler with a box in front of the window of that field.
TEST_P(ErrorBox, StandsInFrontOfTheWindowWhoseFieldWasLeft) {
    const BadField c = GetParam();
    QTemporaryDir startDir;
    ui::AppWindows windows('.', startDir.path().toStdString());
    windows.Form1.show();
    windows.Form1.findChild<QAction*>("ChangeAxis1")->trigger();
    ASSERT_TRUE(windows.Form2.isVisible());

    QWidget* owner = nullptr;
    QString text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);

    QLineEdit* field = c.wavelengthWindow
                           ? std::array{windows.Form2.Edit1(), windows.Form2.Edit2(),
                                        windows.Form2.Edit3(), windows.Form2.Edit4()}[c.edit - 1]
                           : windows.Form1.edit(c.edit);
    field->setText("x");
    Leave(field, Qt::TabFocusReason);
    EXPECT_FALSE(text.isEmpty());
    QWidget* expected = c.wavelengthWindow ? static_cast<QWidget*>(&windows.Form2)
                                           : static_cast<QWidget*>(&windows.Form1);
    EXPECT_EQ(owner, expected) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, ErrorBox,
                         ::testing::Values(BadField{"MainSigma", false, 5},
                                           BadField{"MainLowerWavelength", false, 3},
                                           BadField{"WavelengthLower", true, 1},
                                           BadField{"WavelengthUpper", true, 2},
                                           BadField{"WavelengthTop", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moving the focus for real: one leave, one run of the shared exit handler, one message.
TEST(Handlers, MovingTheFocusOnRunsTheExitOnce) {
    WindowsFixture f;
    f.form1().show();
    f.form1().activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != &f.form1()) GTEST_SKIP() << "no window activation here";
    f.form1().edit(5)->setFocus(Qt::MouseFocusReason);
    f.type(8, "20000");
    f.form1().edit(6)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_EQ(f.prompter.messages[0], "The number of maximum allowed datapoints is 10000!");
    EXPECT_EQ(f.text(8), "10000");
}

TEST(Handlers, StepperArrowsRunTheirStepOrShowTheRefusal) {
    WindowsFixture f;
    ui::StepperButton* finest = f.form1().spinButton(13);
    finest->upArrow()->click();
    EXPECT_EQ(f.text(8), "301");
    EXPECT_TRUE(f.prompter.messages.empty());

    f.type(8, "10");
    finest->downArrow()->click();
    EXPECT_EQ(f.text(8), "10");
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_EQ(f.prompter.messages[0], "Out of Range: 10 < Points 100000 !!");
}

// The correlation check box (CheckBox1) is read at each change.
TEST(Handlers, UncheckedCorrelateLeavesTheWavelengthPictureAlone) {
    WindowsFixture f;
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
    f.form1().findChild<QAction*>("Open1")->trigger();
    auto* correlate = f.form1().findChild<QCheckBox*>("CheckBox1");
    correlate->setChecked(false);
    Leave(f.form1().edit(5), Qt::TabFocusReason);
    EXPECT_TRUE(AllWhite(f.form2().Image1()->image()));
    EXPECT_FALSE(AllWhite(f.form1().Image1()->image()));

    correlate->setChecked(true);
    Leave(f.form1().edit(5), Qt::TabFocusReason);
    EXPECT_FALSE(AllWhite(f.form2().Image1()->image()));
    EXPECT_TRUE(f.prompter.messages.empty());
}

TEST(Handlers, WavelengthWindowFieldRewritesTheMainWindowAndRedraws) {
    WindowsFixture f;
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/one_state.txt");
    f.form1().findChild<QAction*>("Open1")->trigger();
    f.form1().Image1()->image().fill(Qt::white);
    f.form2().Edit1()->setText("150");
    Leave(f.form2().Edit1(), Qt::TabFocusReason);
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    EXPECT_EQ(f.form2().xmin()->text(), "150");
    EXPECT_EQ(f.text(3), "150");
    EXPECT_EQ(f.text(1), "66666.6666666667");
    EXPECT_FALSE(AllWhite(f.form1().Image1()->image()));
    EXPECT_FALSE(AllWhite(f.form2().Image1()->image()));
}

// "Spectrum_vs_NM" puts the wavelength window's top right corner on the main window's, shows it
// and draws it with the main window's ranges.
TEST(Handlers, SpectrumVsNmPlacesShowsAndDrawsTheWavelengthWindow) {
    WindowsFixture f;
    f.form1().show();
    SetFrameGeometry(f.form1(), QRect(100, 50, 1060, 680));
    SetFrameGeometry(f.form2(), QRect(0, 0, 983, 660));
    ASSERT_EQ(f.form2().frameGeometry().width(), 983);
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    ASSERT_TRUE(f.prompter.messages.empty()) << f.prompter.messages.front();
    EXPECT_TRUE(f.form2().isVisible());
    EXPECT_EQ(f.form2().frameGeometry().topLeft(), QPoint(177, 50));
    EXPECT_EQ(f.form2().Edit4()->text(), "3.0");
    EXPECT_FALSE(AllWhite(f.form2().Image1()->image()));

    f.form2().findChild<QAction*>("Exit1")->trigger();
    EXPECT_FALSE(f.form2().isVisible());
    EXPECT_TRUE(f.form1().isVisible());
}

}  // namespace
}  // namespace quelvant::test
