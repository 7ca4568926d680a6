// The main window's part of the ECD spectrum: its menu items and the ECD window's events, run on
// the main window's session like every other command.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cmath>
#include <optional>
#include <utility>

#include "common/NumberText.h"
#include "shell/Drawing.h"
#include "shell/EcdCommands.h"
#include "shell/ExperimentCommands.h"
#include "ui/FigureOptionsDialog.h"
#include "ui/FigureWriter.h"
#include "ui/Unit1/TForm1.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit5/TForm5.h"
#include "ui/Unit6/TForm6.h"

namespace quelvant::ui {

namespace {

// Adds a menu action whose object name lets findChild find it later, and runs the member handler
// on the form when it is triggered.
template <class Handler>
void addItem(TForm1* form, QMenu* menu, const char* name, const char* caption, Handler handler) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, form, handler);
}

}  // namespace

void TForm1::addEcdItems(QMenu* spectrum) {
    addItem(this, spectrum, "EcdSpectrum1", "ECD Spectrum", &TForm1::EcdSpectrum1Click);
    addItem(this, spectrum, "SaveStatesCsv1", "Save States as CSV\u2026",
            &TForm1::SaveStatesCsv1Click);
}

void TForm1::addEcdExperimentItems(QMenu* experiment) {
    experiment->addSeparator();
    addItem(this, experiment, "OpenExperimentalEcd1", "Open Experimental ECD Spectrum\u2026",
            &TForm1::OpenExperimentalEcd1Click);
    addItem(this, experiment, "RemoveExperimentalEcd1", "Remove Experimental ECD Spectrum",
            &TForm1::RemoveExperimentalEcd1Click);
    // The Remove item just added stays disabled until refreshEcd finds a measured ECD in the
    // session.
    experiment->actions().back()->setEnabled(false);
}

void TForm1::connectEcdWindow() {
    // The ECD window is made once, with this window as parent, and each of its signals is routed
    // into work on this window's session.
    form6_ = new TForm6(this);
    connect(form6_, &TForm6::gaugeChanged, this, [this] {
        // Index 1 of the gauge box picks the length gauge; any other index, including -1 for none,
        // picks the velocity gauge. The gauge is set directly rather than through run(), and the
        // ECD window is then redrawn.
        session_.EcdGauge =
            form6_->gaugeBox()->currentIndex() == 1 ? Gauge::Length : Gauge::Velocity;
        refreshEcd();
    });
    connect(form6_, &TForm6::saveFigureClick, this, [this] {
        run(
            [this](Session& s, Host& h) {
                // The options dialog is asked inside the command, so it runs under run()'s guard
                // with form6_ as the window that messages speak for. The figure is written only
                // when the dialog is accepted.
                if (FigureOptionsDialog::Ask(form6_, form6_->figureOptions()))
                    SaveEcdFigure(s, h, EcdAxis::Energy, form6_->figureOptions(), WriteFigure);
            },
            form6_);
    });
    connect(form6_, &TForm6::saveWavelengthFigureClick, this, [this] {
        run(
            [this](Session& s, Host& h) {
                // This is the same as the energy figure, but with wavelength on the axis.
                if (FigureOptionsDialog::Ask(form6_, form6_->figureOptions()))
                    SaveEcdFigure(s, h, EcdAxis::Wavelength, form6_->figureOptions(), WriteFigure);
            },
            form6_);
    });
    connect(form6_, &TForm6::saveCsvClick, this, [this] { run(SaveEcdCsv, form6_); });
    connect(form6_, &TForm6::fitClick, this, [this] {
        // The fit is told whether the wavelength window is on screen.
        run([this](Session& s, Host& h) { FitAndApplyEcdShift(s, h, wavelengthShown()); }, form6_);
    });
}

void TForm1::refreshEcd() {
    // This runs on every refresh, even while the ECD window is hidden, so the menu item always
    // follows the session.
    findChild<QAction*>("RemoveExperimentalEcd1")->setEnabled(session_.EcdExperiment.has_value());
    if (!form6_ || !form6_->isVisible()) return;
    const FigureOptions options = TForm6::viewOptions();
    // The view picture's height in pixel rows is the height in cm over 2.54 (giving inches) times
    // the view's dots per inch, rounded. For example, 10 cm at 100 dpi gives 393.7, so 394 rows.
    const int rows = static_cast<int>(std::lround(options.HeightCm / 2.54 * TForm6::kViewDpi));
    const EcdWindowContent content = DescribeEcdWindow(session_, fields_, options, rows);
    // A part that the content lacks is shown as an empty image.
    const auto picture = [](const std::optional<Figure>& figure) {
        return figure ? FigureImage(*figure, TForm6::kViewDpi, TForm6::kViewPathTolerancePt)
                      : QImage();
    };
    form6_->showPictures(picture(content.Energy), picture(content.Wavelength));
    form6_->showNotes(QString::fromLocal8Bit(content.Notes.c_str()),
                      QString::fromLocal8Bit(content.Similarity.c_str()));
}

void TForm1::EcdSpectrum1Click() {
    // Showing comes before refreshEcd, which draws nothing while the window is hidden.
    form6_->show();
    form6_->raise();
    form6_->activateWindow();
    refreshEcd();
}

void TForm1::OpenExperimentalEcd1Click() {
    // The ECD window opens only if the session holds a measured ECD after the command, so a
    // cancelled or failed open leaves it closed.
    run(OpenExperimentalEcd);
    // The measured ECD is seen only in the ECD window.
    if (session_.EcdExperiment) EcdSpectrum1Click();
}

void TForm1::RemoveExperimentalEcd1Click() {
    // The command takes no Host, so it is wrapped to fit run().
    run([](Session& s, Host&) { RemoveExperimentalEcd(s); });
}

void TForm1::SaveStatesCsv1Click() {
    run(SaveStatesCsv);
}

}  // namespace quelvant::ui
