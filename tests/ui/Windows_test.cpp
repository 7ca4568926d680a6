// The four windows as the program creates them, and the commands that only place, show or hide
// windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "ui/ImageView.h"
#include "ui/ProgramName.h"
#include "ui/StepperButton.h"

namespace quelvant::test {
namespace {

// Measures the central widget rather than the whole window, so the menu bar's height is left out;
// the designed client sizes such as 1044 x 617 are checked against this.
QSize ClientSize(QMainWindow& window) {
    return window.centralWidget()->size();
}

// findChild searches the whole widget tree by object name. A missing child is recorded as a
// failure without stopping the test and comes back null, so a caller that goes on to use it needs
// its own ASSERT first.
template <typename T>
T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Menu entries as captions, "-" for a separator.
std::vector<std::string> Entries(const QList<QAction*>& actions) {
    // The actions' order is kept, so comparing against a vector checks both the captions and where
    // each separator stands.
    std::vector<std::string> entries;
    for (QAction* action : actions)
        entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return entries;
}

// Actions are found by object name like any other child, since each QAction here belongs to its
// window's object tree.
QAction* Action(QWidget& window, const char* name) {
    return Child<QAction>(window, name);
}

// Captions and initial visibility need no shown frame; the sizes and places below are read after
// all four windows are shown.
TEST(Windows, StartWithTheirCaptionsSizesAndPlaces) {
    WindowsFixture f;
    f.form1().show();
    EXPECT_EQ(f.form1().windowTitle().toStdString(),
              "<<Quelvant6>> Spectral Simulation using Gaussian TDDFT (Dec. 03, 2017)");
    EXPECT_EQ(f.form2().windowTitle().toStdString(), "Simulated Spectrum in wavelength (nm)");
    EXPECT_EQ(f.form3().windowTitle().toStdString(), "Help");
    EXPECT_EQ(f.form4().windowTitle().toStdString(), "Conditions for Table");

    // Only Form1 was shown explicitly, so the other three must stay hidden: building AppWindows
    // does not show them.
    EXPECT_TRUE(f.form1().isVisible());
    EXPECT_FALSE(f.form2().isVisible());
    EXPECT_FALSE(f.form3().isVisible());
    EXPECT_FALSE(f.form4().isVisible());

    // Sizes are of the client area (below the menu bar), places of the whole window.
    f.form2().show();
    f.form3().show();
    f.form4().show();
    EXPECT_EQ(ClientSize(f.form1()), QSize(1044, 617));
    EXPECT_EQ(ClientSize(f.form2()), QSize(967, 617));
    EXPECT_EQ(f.form3().size(), QSize(518, 525));
    EXPECT_EQ(f.form4().size(), QSize(454, 332));
    // These are places of the whole frame; the window manager test further down checks the same
    // corners once a real frame exists.
    EXPECT_EQ(f.form1().frameGeometry().topLeft(), QPoint(120, 83));
    EXPECT_EQ(f.form2().frameGeometry().topLeft(), QPoint(160, 104));
    EXPECT_EQ(f.form3().frameGeometry().topLeft(), QPoint(360, 145));
    EXPECT_EQ(f.form4().frameGeometry().topLeft(), QPoint(400, 208));
}

// The caption a window manager shows is the window's own text alone, with the program named as
// it names itself. Only an X display can tell; run with QT_QPA_PLATFORM=xcb to see it.
TEST(Windows, CaptionsReachTheWindowManagerAsTheyAre) {
    // Both the X platform and the xprop tool on the PATH are needed; otherwise the test is skipped
    // rather than failed.
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable("xprop").isEmpty()) GTEST_SKIP() << "needs xprop";
    // Done before the fixture exists, so every window is created after the program has its name.
    ui::NameTheProgram();
    WindowsFixture f;
    QWidget* windows[] = {&f.form1(), &f.form2(), &f.form3(), &f.form4()};
    for (QWidget* window : windows) {
        window->show();
        // Lets the show reach the X server before xprop asks about the window by its id.
        QApplication::processEvents();
        QProcess xprop;
        // winId is the native X window id that xprop's -id option expects.
        xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_WM_NAME"});
        ASSERT_TRUE(xprop.waitForFinished(5000)) << "xprop";
        const QString shown = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        // The exact expected line proves the window manager's name property carries the title and
        // nothing appended to it.
        EXPECT_EQ(shown.toStdString(),
                  ("_NET_WM_NAME(UTF8_STRING) = \"" + window->windowTitle() + "\"").toStdString());
    }
}

// Lets the window manager frame a window just shown and report where it put it. Without a window
// manager nothing changes and this waits the whole time.
void WaitUntilFramed(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    // A frame the same size as the widget means no decoration has arrived yet; events are pumped
    // in 20 ms slices for up to 2 s.
    while (window.frameGeometry().size() == window.size() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Another 200 ms of events follow, so a move or resize the window manager sends just after
    // framing is applied before the caller reads the geometry.
    const qint64 settled = clock.elapsed() + 200;
    while (clock.elapsed() < settled) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Under a window manager, which frames a window only when it first shows it: each window opens
// with its designed client size and its frame where designed, the wavelength window with its top
// right corner on the main window's, also when chosen again while open.
TEST(Windows, OpenFramedWhereDesignedUnderAWindowManager) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    WindowsFixture f;
    f.form1().show();
    WaitUntilFramed(f.form1());
    EXPECT_EQ(f.form1().frameGeometry().topLeft(), QPoint(120, 83));
    EXPECT_EQ(ClientSize(f.form1()), QSize(1044, 617));

    // The second round triggers the action while the wavelength window is already open, so it must
    // be placed again, not just raised where it was.
    for (int choice = 1; choice <= 2; ++choice) {
        Action(f.form1(), "ChangeAxis1")->trigger();
        WaitUntilFramed(f.form2());
        const QRect main = f.form1().frameGeometry();
        const QRect nm = f.form2().frameGeometry();
        // Top edges and right edges of the two frames must coincide, whatever the main window's
        // width turns out to be.
        EXPECT_EQ(nm.top(), main.top()) << "choice " << choice;
        EXPECT_EQ(nm.right(), main.right()) << "choice " << choice;
        EXPECT_EQ(ClientSize(f.form2()), QSize(967, 617)) << "choice " << choice;
    }

    Action(f.form1(), "MakeTableConditions1")->trigger();
    WaitUntilFramed(f.form4());
    EXPECT_EQ(f.form4().frameGeometry().topLeft(), QPoint(400, 208));
    EXPECT_EQ(f.form4().size(), QSize(454, 332));

    Action(f.form1(), "Help1")->trigger();
    WaitUntilFramed(f.form3());
    const QRect main = f.form1().frameGeometry();
    const QRect help = f.form3().frameGeometry();
    // Each half is divided on its own, as in HelpIsCentredOnTheMainWindowByWholeWindows: a
    // 1060-wide main frame at x 120 and a 534-wide help frame give 120 + 530 - 267 = 383.
    EXPECT_EQ(help.topLeft(), QPoint(main.left() + main.width() / 2 - help.width() / 2,
                                     main.top() + main.height() / 2 - help.height() / 2));
    EXPECT_EQ(f.form3().size(), QSize(518, 525));
}

// One field's expected starting text under each decimal separator; withPeriod is used for '.',
// withComma for ','.
struct StartingText {
    const char* window;  // "Form1", "Form2", "Form4"
    const char* field;
    const char* withPeriod;
    const char* withComma;
};

void PrintTo(const StartingText& t, std::ostream* os) {
    *os << t.window << "." << t.field;
}

class StartingTexts : public ::testing::TestWithParam<StartingText> {};

// Every field reads back as a number in the user's own locale, so decimals follow its separator.
TEST_P(StartingTexts, FollowTheDecimalSeparator) {
    const StartingText t = GetParam();
    for (const char separator : {'.', ','}) {
        // A fresh fixture per separator, because the separator is fixed when AppWindows is
        // constructed.
        WindowsFixture f(separator);
        // Any window name other than "Form1" or "Form2" falls through to Form4.
        QWidget& window = std::string(t.window) == "Form1"   ? static_cast<QWidget&>(f.form1())
                          : std::string(t.window) == "Form2" ? static_cast<QWidget&>(f.form2())
                                                             : static_cast<QWidget&>(f.form4());
        QWidget* field = Child<QWidget>(window, t.field);
        ASSERT_NE(field, nullptr);
        QString text;
        // Whichever cast matches supplies the text; a field of any other widget type leaves it
        // empty and fails the comparison below.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) text = edit->text();
        if (auto* label = qobject_cast<QLabel*>(field)) text = label->text();
        if (auto* spin = qobject_cast<QSpinBox*>(field)) text = spin->text();
        EXPECT_EQ(text.toStdString(), separator == '.' ? t.withPeriod : t.withComma)
            << t.window << "." << t.field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllFields, StartingTexts,
    ::testing::Values(
        StartingText{"Form1", "Edit1", "100000", "100000"},
        StartingText{"Form1", "Edit2", "10000", "10000"},
        StartingText{"Form1", "Edit3", "100", "100"},
        StartingText{"Form1", "Edit4", "1000", "1000"},
        StartingText{"Form1", "Edit5", "0.2", "0,2"}, StartingText{"Form1", "Edit6", "0", "0"},
        StartingText{"Form1", "Edit7", "3.0", "3,0"}, StartingText{"Form1", "Edit8", "300", "300"},
        StartingText{"Form1", "Edit9", "1000", "1000"},
        StartingText{"Form1", "Edit10", "1000", "1000"}, StartingText{"Form1", "Edit11", "1", "1"},
        StartingText{"Form2", "Edit1", "100", "100"},
        StartingText{"Form2", "Edit2", "1000", "1000"}, StartingText{"Form2", "Edit3", "0", "0"},
        StartingText{"Form2", "Edit4", "0.2", "0,2"}, StartingText{"Form2", "xmin", "100", "100"},
        StartingText{"Form2", "xmax", "1000", "1000"},
        StartingText{"Form4", "nm_limit", "200", "200"},
        StartingText{"Form4", "f_limit", "0.01", "0,01"},
        StartingText{"Form4", "cicoeff_limit", "0.2", "0,2"},
        StartingText{"Form4", "HOMOpos", "77", "77"}, StartingText{"Form4", "style", "1", "1"},
        StartingText{"Form4", "description", "77 -> 78", "77 -> 78"}),
    [](const auto& info) {
        // Joining window and field keeps names unique where two windows share a field name, e.g.
        // Form1_Edit1 and Form2_Edit1.
        return std::string(info.param.window) + "_" + std::string(info.param.field);
    });

TEST(Windows, MainWindowStartsBlankWithAnEmptyListing) {
    WindowsFixture f;
    // The window is never shown here, so this is the image as created, before any paint event.
    const QImage& image = f.form1().Image1()->image();
    EXPECT_EQ(image.size(), QSize(933, 408));
    // Built in the image's own format, because QImage equality requires the same format as well as
    // the same pixels.
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_TRUE(image == white);

    // Five empty rows, the fixed header row among them, and no header texts.
    auto* listing = Child<QTableView>(f.form1(), "StringGrid1");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->model()->columnCount(), 5);
    // The model holds the four body rows; the fifth, fixed row is the horizontal header, whose
    // texts are checked empty below.
    EXPECT_EQ(listing->model()->rowCount(), 4);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(listing->model()->headerData(c, Qt::Horizontal).toString(), "");
        for (int r = 0; r < 4; ++r) EXPECT_EQ(listing->model()->index(r, c).data().toString(), "");
    }
    // The header row is a row of the grid: it speaks in the grid's 13-pixel font.
    EXPECT_EQ(QFontInfo(listing->horizontalHeader()->font()).pixelSize(), 13);
    EXPECT_EQ(QFontInfo(listing->font()).pixelSize(), 13);
    auto* esi = Child<QTableView>(f.form1(), "StringGrid2");
    ASSERT_NE(esi, nullptr);
    EXPECT_EQ(esi->model()->columnCount(), 9);
    // isHidden rather than isVisible, since the window itself is not shown and isVisible would be
    // false for every child.
    EXPECT_TRUE(esi->isHidden());

    auto* correlate = Child<QCheckBox>(f.form1(), "CheckBox1");
    ASSERT_NE(correlate, nullptr);
    EXPECT_EQ(correlate->text(), "Correlate NM Spec");
    EXPECT_TRUE(correlate->isChecked());

    auto* draw = Child<QPushButton>(f.form1(), "Button1");
    auto* drawNm = Child<QPushButton>(f.form1(), "Button2");
    auto* redraw = Child<QPushButton>(f.form1(), "Button3");
    ASSERT_TRUE(draw && drawNm && redraw);
    EXPECT_EQ(draw->text(), "Draw");
    EXPECT_FALSE(draw->isHidden());
    EXPECT_EQ(drawNm->text(), "Draw_nm");
    EXPECT_TRUE(drawNm->isHidden());
    EXPECT_EQ(redraw->text(), "ReDraw");
    EXPECT_TRUE(redraw->isHidden());
}

TEST(Windows, MainMenuHasEveryCaptionAndSeparatorInPlace) {
    WindowsFixture f;
    QMenuBar* bar = f.form1().menuBar();
    // Our own menus stand between "ESI Table " and "Help".
    EXPECT_EQ(Entries(bar->actions()),
              (std::vector<std::string>{"File", "Spectrum_vs_NM", "ESI Table ", "Figures",
                                        "Experiment", "Spectrum", "Help"}));
    // The indices follow the expected bar: 0 is File, 2 is ESI Table and 5 is Spectrum.
    QMenu* file = bar->actions()[0]->menu();
    QMenu* esi = bar->actions()[2]->menu();
    QMenu* spectrum = bar->actions()[5]->menu();
    ASSERT_TRUE(file && esi && spectrum);
    // Spectrum_vs_NM and Help are plain entries that act when chosen, without a drop-down menu.
    EXPECT_EQ(bar->actions()[1]->menu(), nullptr);
    EXPECT_EQ(bar->actions().back()->menu(), nullptr);
    EXPECT_EQ(Entries(spectrum->actions()),
              (std::vector<std::string>{"ECD Spectrum", "Save States as CSV\u2026",
                                        "Open Conformer Ensemble\u2026", "Band Shape\u2026"}));
    EXPECT_EQ(Entries(file->actions()),
              (std::vector<std::string>{"Open_Gaussian_Log", "-", "Open_nm_tab__f", "-",
                                        "Save Calculated Spectrum",
                                        "Save the Details in Table (e.g., for ESI)", "-", "Exit"}));
    EXPECT_EQ(Entries(esi->actions()),
              (std::vector<std::string>{"Conditions for ESI Table",
                                        "Show/Hide Data Imported for ESI Table"}));
    // Figures and Experiment are found by object name instead of by position on the bar.
    EXPECT_EQ(Entries(f.form1().findChild<QMenu*>("Figures1")->actions()),
              (std::vector<std::string>{"Save Figure...", "Save Spectrum as CSV...",
                                        "CSV with a Column per State"}));
    EXPECT_EQ(Entries(f.form1().findChild<QMenu*>("Experiment1")->actions()),
              (std::vector<std::string>{
                  "Open Experimental Spectrum\u2026", "Remove Experimental Spectrum",
                  "Save Experimental Spectrum as CSV\u2026", "Compare with Experiment\u2026", "-",
                  "Open Experimental ECD Spectrum\u2026", "Remove Experimental ECD Spectrum"}));

    QMenu* form2File = f.form2().menuBar()->actions().value(0)->menu();
    ASSERT_NE(form2File, nullptr);
    EXPECT_EQ(Entries(f.form2().menuBar()->actions()),
              (std::vector<std::string>{"File", "Figures"}));
    EXPECT_EQ(Entries(form2File->actions()), (std::vector<std::string>{"Save", "Exit"}));
    EXPECT_EQ(Entries(f.form2().findChild<QMenu*>("Figures1")->actions()),
              (std::vector<std::string>{"Save Figure...", "Save Spectrum as CSV...",
                                        "CSV with a Column per State"}));
}

TEST(Windows, CommonCommandsHaveTheirKeys) {
    WindowsFixture f;
    struct Key {
        QWidget* window;
        const char* action;
        const char* keys;
    };
    // QKeySequence parses the portable text form, so "Ctrl+O" matches however the platform maps
    // Ctrl.
    for (const Key& k :
         {Key{&f.form1(), "OpenGaussianLog1", "Ctrl+O"}, Key{&f.form1(), "Save1", "Ctrl+S"},
          Key{&f.form1(), "SaveFigure1", "Ctrl+E"}, Key{&f.form1(), "Exit1", "Ctrl+Q"},
          Key{&f.form2(), "Save1", "Ctrl+S"}, Key{&f.form2(), "SaveFigure1", "Ctrl+E"}})
        EXPECT_EQ(Action(*k.window, k.action)->shortcut(), QKeySequence(k.keys)) << k.action;
}

// How the arrows repeat is shown in StepperButton_test.
TEST(Windows, EveryStepperIsAnArrowPairThatKeepsTheFocusAway) {
    WindowsFixture f;
    // Steppers are numbered 1 to 18 on the main window; each must have the fixed 18 x 24 size.
    for (int n = 1; n <= 18; ++n) {
        ui::StepperButton* stepper = f.form1().spinButton(n);
        EXPECT_EQ(stepper->size(), QSize(18, 24)) << n;
        // With NoFocus on both arrows, clicking one leaves keyboard focus wherever it was, such as
        // in the edit being stepped.
        for (QToolButton* arrow : {stepper->upArrow(), stepper->downArrow()})
            EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus) << n;
    }
}

TEST(Windows, HelpIsCentredOnTheMainWindowByWholeWindows) {
    WindowsFixture f;
    f.form1().show();
    // Frames are set by whole-window rectangles; the ASSERTs below stop the test if the platform
    // did not honour them.
    SetFrameGeometry(f.form1(), QRect(120, 83, 1060, 680));
    SetFrameGeometry(f.form3(), QRect(0, 0, 534, 560));
    ASSERT_EQ(f.form1().frameGeometry(), QRect(120, 83, 1060, 680));
    ASSERT_EQ(f.form3().frameGeometry().size(), QSize(534, 560));

    Action(f.form1(), "Help1")->trigger();
    EXPECT_TRUE(f.form3().isVisible());
    // x = 120 + 1060/2 - 534/2 = 383 and y = 83 + 680/2 - 560/2 = 83 + 340 - 280 = 143.
    EXPECT_EQ(f.form3().frameGeometry().topLeft(), QPoint(383, 143));

    // Odd sizes: each half is rounded towards zero on its own.
    SetFrameGeometry(f.form1(), QRect(120, 83, 1061, 681));
    SetFrameGeometry(f.form3(), QRect(0, 0, 535, 561));
    Action(f.form1(), "Help1")->trigger();
    // With one extra pixel each way the halves truncate to 530, 267, 340 and 280, giving the same
    // corner 383, 143.
    EXPECT_EQ(f.form3().frameGeometry().topLeft(), QPoint(120 + 530 - 267, 83 + 340 - 280));
}

TEST(Windows, HelpKeepsTypedChangesAfterBeingClosed) {
    WindowsFixture f;
    QPlainTextEdit* memo = f.form3().Memo1();
    const QStringList lines = memo->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 22);
    EXPECT_EQ(lines[0], "<<Quelvant ver. 6>>");
    EXPECT_EQ(lines[2], "This is a Tool to generate Calculated Spectra ");
    EXPECT_EQ(lines[11], QString(44, '='));
    EXPECT_EQ(lines[21], QString(44, '='));
    EXPECT_TRUE(lines.mid(12, 8).join(' ').contains("Quelvant"));
    EXPECT_EQ(lines[23], "Release  2010-06-15");
    // An empty last piece means the help text ends with a newline.
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[lines.size() - 2], "A slight revision given in the ESI saving routines.");
    // The help text is editable, which the rest of this test relies on when it appends a note.
    EXPECT_FALSE(memo->isReadOnly());

    Action(f.form1(), "Help1")->trigger();
    memo->appendPlainText("my note");
    // Closing only hides the window: the same memo, with the typed note, is shown again when Help
    // is chosen.
    f.form3().close();
    EXPECT_FALSE(f.form3().isVisible());
    Action(f.form1(), "Help1")->trigger();
    EXPECT_TRUE(f.form3().isVisible());
    EXPECT_TRUE(memo->toPlainText().endsWith("my note"));
}

TEST(Windows, ConditionsWindowShowsEachStylesExampleAndHidesOnOk) {
    WindowsFixture f;
    QAction* conditions = Action(f.form1(), "MakeTableConditions1");
    conditions->trigger();
    EXPECT_TRUE(f.form4().isVisible());

    const char* examples[] = {"77 -> 78",
                              "MO77 -> MO78",
                              "#77 -> #78",
                              "77 -> 78 (HOMO -> LUMO)",
                              "MO77 -> MO78 (HOMO -> LUMO)",
                              "#77 -> #78 (HOMO -> LUMO)",
                              "HOMO-1 -> LUMO+2"};
    // The expected texts are indexed by style minus one.
    QSpinBox* style = f.form4().styleBox();
    EXPECT_EQ(style->minimum(), 1);
    EXPECT_EQ(style->maximum(), 7);
    // Counting down from 7 makes every setValue a real change, including the last one to 1, which
    // is also the starting value and would emit nothing if set first.
    for (int s = 7; s >= 1; --s) {
        style->setValue(s);
        EXPECT_EQ(f.form4().description()->text().toStdString(), examples[s - 1]) << s;
    }
    EXPECT_TRUE(f.form4().description()->isReadOnly());

    // Button1 on this window is the one that hides it.
    Child<QPushButton>(f.form4(), "Button1")->click();
    EXPECT_FALSE(f.form4().isVisible());
    // The conditions action toggles the window: one trigger shows it, the next hides it.
    conditions->trigger();
    EXPECT_TRUE(f.form4().isVisible());
    conditions->trigger();
    EXPECT_FALSE(f.form4().isVisible());
}

TEST(Windows, ShowHideFlipsTheEsiGridOverThePlot) {
    WindowsFixture f;
    f.form1().show();
    auto* esi = Child<QTableView>(f.form1(), "StringGrid2");
    QAction* flip = Action(f.form1(), "ShowDataImportedforTable1");
    // The first trigger shows the ESI grid and the second hides it again.
    flip->trigger();
    EXPECT_TRUE(esi->isVisible());
    // The grid matches the plot image's 933-pixel width, so it covers the plot while shown.
    EXPECT_EQ(esi->geometry(), QRect(80, 0, 933, 409));
    flip->trigger();
    EXPECT_FALSE(esi->isVisible());
}

// After loading spin orbitals in the style with the longest labels, every text of the ESI grid
// fits its cell: the rows hold the font's descent (the underscore of "HOMO-2_A" lies there) and
// each column is as wide as its longest text.
TEST(Windows, EsiGridShowsEveryTextWhole) {
    WindowsFixture f;
    // Style 4 adds the HOMO/LUMO names in brackets, giving the longest labels of the seven styles.
    f.form4().styleBox()->setValue(4);
    // The queued answer is what the prompter returns when the open command asks for a file.
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/ui/unrestricted.log");
    Action(f.form1(), "OpenGaussianLog1")->trigger();
    // Three messages are expected from the load; on failure the first one is printed, as it says
    // what went wrong.
    ASSERT_EQ(f.prompter.messages.size(), 3u) << f.prompter.messages.front();
    // rfind from position 0 returning 0 tests that the last message starts with this text.
    EXPECT_EQ(f.prompter.messages.back().rfind("The lower wavelength limit", 0), 0u);
    Action(f.form1(), "ShowDataImportedforTable1")->trigger();

    auto* esi = Child<QTableView>(f.form1(), "StringGrid2");
    const QFontMetrics metrics(esi->font());
    // Room a cell needs beside its text: the style's focus-frame margin plus one pixel, on each
    // side.
    const int margins =
        2 * (esi->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, esi) + 1);
    QStringList labels;
    for (int r = 0; r < esi->model()->rowCount(); ++r)
        for (int c = 0; c < esi->model()->columnCount(); ++c) {
            const QModelIndex index = esi->model()->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty()) continue;
            // Column 5 holds the orbital-pair labels, gathered to check that the spin-orbital form
            // below was produced.
            if (c == 5) labels << text;
            const QRect cell = esi->visualRect(index);
            EXPECT_GE(cell.width(), metrics.horizontalAdvance(text) + margins)
                << text.toStdString();
            EXPECT_GE(cell.height(), metrics.height()) << text.toStdString();
        }
    EXPECT_TRUE(labels.contains("104A -> 108A (HOMO-2_A -> LUMO+1_A)"))
        << labels.join(" | ").toStdString();
    // Each of the nine columns is at least 100 pixels wide, besides fitting its own texts.
    for (int c = 0; c < 9; ++c) EXPECT_GE(esi->columnWidth(c), 100) << "column " << c;
}

// Open_Gaussian_Log also takes an ORCA output: its ten states in the listing, their orbital
// pairs with ORCA's numbers in the ESI grid once shown, and both spectra drawn.
TEST(Windows, OpenGaussianLogListsTheStatesOfAnOrcaOutput) {
    WindowsFixture f;
    f.form1().show();
    f.form4().styleBox()->setValue(4);
    // The ORCA output goes through the same command and prompter answer as a Gaussian log.
    f.prompter.answers.push_back(std::string(QUELVANT_TEST_DATA) + "/orca/dvb_td_orca6.out");
    Action(f.form1(), "OpenGaussianLog1")->trigger();
    ASSERT_EQ(f.prompter.messages.size(), 3u) << f.prompter.messages.back();
    EXPECT_EQ(f.prompter.messages[0],
              "The starting line of excitations detected! Starting from Line #3211");
    // The HOMO position in the conditions window is taken from the file while loading, here 34.
    EXPECT_EQ(f.form4().HOMOpos()->text(), "34");

    auto* listing = Child<QTableView>(f.form1(), "StringGrid1");
    ASSERT_EQ(listing->model()->rowCount(), 10);
    // Row 6 is the seventh state, so its label reads S7.
    EXPECT_EQ(listing->model()->index(6, 0).data().toString(), "S0 --> S7");
    EXPECT_EQ(listing->model()->index(6, 2).data().toString(), "46226.2");
    EXPECT_EQ(listing->model()->index(6, 3).data().toString(), "1.170940055");
    // An image counts as blank only if it equals a white image of the same size and format.
    const auto blank = [](const QImage& image) {
        QImage white(image.size(), image.format());
        white.fill(Qt::white);
        return image == white;
    };
    EXPECT_FALSE(blank(f.form1().Image1()->image()));

    Action(f.form1(), "ShowDataImportedforTable1")->trigger();
    auto* esi = Child<QTableView>(f.form1(), "StringGrid2");
    EXPECT_TRUE(esi->isVisible());
    QStringList labels;
    for (int r = 0; r < esi->model()->rowCount(); ++r)
        labels << esi->model()->index(r, 5).data().toString();
    EXPECT_TRUE(labels.contains("34 -> 35 (HOMO -> LUMO)")) << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains("31 -> 38 (HOMO-3 -> LUMO+3)"));

    // Choosing the wavelength view must draw its spectrum too, not merely show an empty window.
    Action(f.form1(), "ChangeAxis1")->trigger();
    EXPECT_FALSE(blank(f.form2().Image1()->image()));
}

// Closing the main window or choosing "Exit" ends the run, whatever other windows are open.
TEST(Windows, ExitAndClosingTheMainWindowEndTheRunWithOtherWindowsOpen) {
    for (const bool byMenu : {true, false}) {
        WindowsFixture f;
        f.form1().show();
        // A zero-delay timer runs only once exec below has started the event loop, so the exit
        // happens inside a running loop.
        QTimer::singleShot(0, [&] {
            f.form2().show();
            f.form3().show();
            f.form4().show();
            if (byMenu)
                Action(f.form1(), "Exit1")->trigger();
            else
                f.form1().close();
        });
        // After 5 s the stuck timer ends the loop with 99, so a run that does not end fails
        // instead of hanging.
        QTimer stuck;  // ends a loop that nothing else ended, and dies with this round
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(5000);
        // 0 is the code of a normal end; 99 means only the stuck timer stopped the loop.
        EXPECT_EQ(QApplication::exec(), 0) << (byMenu ? "Exit" : "close");
    }
}

}  // namespace
}  // namespace quelvant::test
