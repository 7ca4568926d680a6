// Both plots of real logs, drawn by the windows, against pictures recorded from an earlier build:
// a change to how the spectrum is computed or painted must leave every pixel as it was.
// QUELVANT_RECORD_PICTURES=1 writes the pictures instead of comparing (only to renew them on
// purpose, with the reason in the commit).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowsFixture.h"
#include "ui/ImageView.h"
#include "ui/Unit2/TForm2.h"

namespace quelvant::test {
namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(QUELVANT_TEST_DATA) / "pictures";

struct PictureCase {
    const char* name;    // the pictures' file names start with it
    const char* log;     // in the corpus folder
    const char* points;  // typed into the points field; nullptr keeps the starting text
    const char* sigma;   // typed into the Sigma field; nullptr keeps the starting text
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Where two pictures differ: the count and the first few pixels, with both colours.
std::string Differences(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               " where " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height()) + " was expected";
    std::string listed;
    int count = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (a == e) continue;
            if (++count <= 10)
                listed += " (" + std::to_string(x) + "," + std::to_string(y) + "): #" +
                          QString::number(a & 0xffffff, 16).toStdString() + " where #" +
                          QString::number(e & 0xffffff, 16).toStdString();
        }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + listed;
}

void Check(const QImage& actual, const fs::path& file) {
    if (std::getenv("QUELVANT_RECORD_PICTURES") != nullptr) {
        ASSERT_TRUE(actual.save(QString::fromStdString(file.string()), "PNG")) << file;
        return;
    }
    QImage expected;
    ASSERT_TRUE(expected.load(QString::fromStdString(file.string()), "PNG"))
        << "cannot read the recorded picture " << file;
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Differences(a, e), "") << file;
}

class PlotPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PlotPictures, StayPixelForPixel) {
    const PictureCase& c = GetParam();
    const fs::path log = fs::path(QUELVANT_CORPUS) / c.log;
    ASSERT_TRUE(fs::exists(log)) << "the corpus log " << log
                                 << " is missing; these pictures are drawn from it";

    WindowsFixture f;
    if (c.points != nullptr) {
        f.type(8, c.points);
        Leave(f.form1().edit(8));
    }
    if (c.sigma != nullptr) {
        f.type(5, c.sigma);
        Leave(f.form1().edit(5));
    }
    f.prompter.answers.push_back(log.string());
    f.form1().findChild<QAction*>("OpenGaussianLog1")->trigger();
    f.form1().findChild<QPushButton*>("Button1")->click();
    f.form1().findChild<QAction*>("ChangeAxis1")->trigger();
    ASSERT_TRUE(f.prompter.answers.empty()) << "the log was not asked for";

    Check(f.form1().Image1()->image(), kPictures / (std::string(c.name) + "_energy.png"));
    Check(f.form2().Image1()->image(), kPictures / (std::string(c.name) + "_wavelength.png"));
}

INSTANTIATE_TEST_SUITE_P(
    CorpusLogs, PlotPictures,
    ::testing::Values(
        PictureCase{"dvb_td", "cclib__basicGaussian16__dvb_td.out", nullptr, nullptr},
        PictureCase{"dvb_td_fine", "cclib__basicGaussian16__dvb_td.out", "2000", "0.1"},
        PictureCase{"b_carotene", "molextract__test_files__b-carotene.log", nullptr, nullptr},
        PictureCase{"b_carotene_fine", "molextract__test_files__b-carotene.log", "2000", "0.1"},
        PictureCase{"radical_anion", "chemsmart__tddft__tddft_r1s50_gas_radical_anion.log", nullptr,
                    nullptr},
        PictureCase{"radical_anion_fine", "chemsmart__tddft__tddft_r1s50_gas_radical_anion.log",
                    "2000", "0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelvant::test
