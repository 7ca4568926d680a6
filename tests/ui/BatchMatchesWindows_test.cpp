// The windows, driven as a user would (fields typed and left, the style chosen, the file opened
// through its dialog, the conditions typed, Draw, Spectrum_vs_NM, the three saves), against one
// quelvant-cli call with the same values: every saved file the same to the byte, and the same
// messages.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "WindowsFixture.h"
#include "cli/CliProcess.h"
#include "shell/FieldCatalogue.h"

namespace quelvant::test {
namespace {

using quelvant::testing::CliRun;
using quelvant::testing::FirstDifference;
using quelvant::testing::RunCli;
namespace fs = std::filesystem;

// Inputs are named under the cli folder of the test data, and the same absolute path is queued for
// the open dialog and passed to the batch call.
const fs::path kData = fs::path(QUELVANT_TEST_DATA) / "cli";

// One run described once and used twice: as steps in the windows and, through the two maps below,
// as batch options, so both sides read the same values.
struct SameSteps {
    const char* name;
    // Given to the fixture and passed as --decimal-separator; typed texts must use it, as "650,5"
    // does in the comma case.
    char separator;
    // True opens the input with Open1 and passes --table, and no ESI table is saved or compared;
    // false opens it as a Gaussian log and saves esi.txt too.
    bool table;
    const char* input;  // in tests/data/cli
    // Main-window fields typed and left, in this order: edit number and text.
    std::vector<std::pair<int, std::string>> mainFields;
    int style;  // 0: left at its starting value
    // Conditions typed after the load: field and text.
    std::vector<std::pair<Field, std::string>> conditions;
};

// Lets gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const SameSteps& c, std::ostream* os) {
    *os << c.name;
}

// Edit numbers mapped to batch options; a mainFields entry with any other number makes at() throw
// std::out_of_range and the test fail.
const std::map<int, std::string> kFieldOption{
    {1, "--left-cm"}, {2, "--right-cm"}, {3, "--left-nm"},   {4, "--right-nm"},  {5, "--sigma"},
    {8, "--points"},  {9, "--left-ev"},  {10, "--right-ev"}, {11, "--bar-scale"}};
// Must agree with Condition below, which sends any field other than NmLimit and FLimit to the CI
// limit edit.
const std::map<Field, std::string> kConditionOption{
    {Field::NmLimit, "--nm-limit"}, {Field::FLimit, "--f-limit"}, {Field::CiLimit, "--ci-limit"}};

// Sends a tab-caused focus-out synchronously, so whatever the field does on being left has
// finished before the next step runs.
void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

QLineEdit* Condition(WindowsFixture& f, Field field) {
    if (field == Field::NmLimit) return f.form4().nm_limit();
    if (field == Field::FLimit) return f.form4().f_limit();
    return f.form4().cicoeff_limit();
}

// One line per message, each ending in a newline; no messages give the empty string, which is what
// the batch's stderr must then be.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) text += m + "\n";
    return text;
}

class BatchMatchesWindows : public ::testing::TestWithParam<SameSteps> {};

TEST_P(BatchMatchesWindows, SavesTheSameBytes) {
    const SameSteps& c = GetParam();
    const std::string input = (kData / c.input).string();
    // Separate folders, so each side's files are written and read apart from the other's.
    TempFolder gui;
    TempFolder cli;

    WindowsFixture f(c.separator);
    for (const auto& [number, text] : c.mainFields) {
        f.type(number, text.c_str());
        Leave(f.form1().edit(number));
    }
    // Style 0 leaves the spin box as it starts and passes no --style.
    if (c.style != 0) f.form4().styleBox()->setValue(c.style);
    // The prompter hands out answers in order, one per dialog, so each path is queued before the
    // action that asks for it.
    f.prompter.answers.push_back(input);
    f.form1().findChild<QAction*>(c.table ? "Open1" : "OpenGaussianLog1")->trigger();
    for (const auto& [name, text] : c.conditions) Condition(f, name)->setText(text.c_str());
    f.form1().findChild<QPushButton*>("Button1")->click();
    // Opens the wavelength window after Draw; form2's save below writes what it shows.
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    f.prompter.answers.push_back((gui / "energy.txt").string());
    f.form1().findChild<QAction*>("Save1")->trigger();
    f.prompter.answers.push_back((gui / "wavelength.txt").string());
    f.form2().Save1()->trigger();
    if (!c.table) {
        f.prompter.answers.push_back((gui / "esi.txt").string());
        f.form1().findChild<QAction*>("Save_ESI_Table")->trigger();
    }
    // A leftover answer means some action never asked for its file, and the comparison below would
    // read a file that was not saved.
    ASSERT_TRUE(f.prompter.answers.empty()) << "a dialog was not asked for";

    // File names are relative: RunCli runs in the cli folder, so the batch writes there.
    std::vector<std::string> args{"--decimal-separator",
                                  std::string(1, c.separator),
                                  "--energy",
                                  "energy.txt",
                                  "--wavelength",
                                  "wavelength.txt"};
    if (c.table)
        args.push_back("--table");
    else
        args.insert(args.end(), {"--esi", "esi.txt"});
    // Options follow mainFields, in the same order and with the same texts as typed.
    for (const auto& [number, text] : c.mainFields)
        args.insert(args.end(), {kFieldOption.at(number), text});
    if (c.style != 0) args.insert(args.end(), {"--style", std::to_string(c.style)});
    for (const auto& [name, text] : c.conditions)
        args.insert(args.end(), {kConditionOption.at(name), text});
    // The input path goes last.
    args.push_back(input);
    const CliRun run = RunCli(QUELVANT_CLI, args, cli.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The windows' message boxes are the batch run's lines on stderr: nothing failed in either.
    EXPECT_EQ(run.err, Joined(f.prompter.messages));
    // Each saved file must be non-empty, so two empty outputs cannot pass as equal;
    // FirstDifference gives "" when the bytes match.
    for (const char* name : {"energy.txt", "wavelength.txt", "esi.txt"}) {
        if (c.table && std::string(name) == "esi.txt") continue;
        const std::string saved = ReadBytes(gui / name);
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(FirstDifference(ReadBytes(cli / name), saved), "") << name;
    }
}

// Each instance is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Runs, BatchMatchesWindows,
    ::testing::Values(
        SameSteps{"StartingFields", '.', false, "three_states.log", {}, 0, {}},
        SameSteps{"TypedFieldsPeriod",
                  '.',
                  false,
                  "three_states.log",
                  {{3, "200"}, {10, "2.5"}, {5, "0.1"}, {8, "50"}},
                  4,
                  {{Field::NmLimit, "300"}, {Field::CiLimit, "0.6"}, {Field::FLimit, "0.005"}}},
        SameSteps{"TypedFieldsComma",
                  ',',
                  false,
                  "three_states.log",
                  {{1, "45000"}, {4, "650,5"}, {5, "0,15"}, {8, "20000"}},
                  7,
                  {{Field::CiLimit, "0,3"}}},
        SameSteps{"WavelengthTable",
                  '.',
                  true,
                  "three_states.tab",
                  {{9, "6"}, {2, "15000"}, {5, "0.3"}},
                  0,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelvant::test
