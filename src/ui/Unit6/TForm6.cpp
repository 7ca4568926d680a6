/*
 * Builds the ECD window: a File menu, a gauge choice, a fit button, similarity and notes labels,
 * and two fixed-size picture views for energy and wavelength. The menu actions (except Close,
 * which hides the window), the fit button and the gauge box only emit signals. The owner renders
 * the figures and hands the images and texts back through showPictures and showNotes. viewOptions
 * gives the figure size that matches one view at kViewDpi.
 */
#include "ui/Unit6/TForm6.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace quelvant::ui {

namespace {

// Each view's size in pixels. viewOptions derives the figure size in cm from these same numbers.
constexpr int kViewWidth = 760;
constexpr int kViewHeight = 330;
constexpr double kCmPerInch = 2.54;

// The fixed size keeps each view matched to the figure size from viewOptions. A picture is centred
// on a white background.
QLabel* makeView(QWidget* parent, const char* name) {
    auto* view = new QLabel(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setFixedSize(kViewWidth, kViewHeight);
    view->setAlignment(Qt::AlignCenter);
    view->setStyleSheet("background: white");
    return view;
}

}  // namespace

FigureOptions TForm6::viewOptions() {
    FigureOptions options;
    // Pixels are converted to cm through inches. 760 px / 96 dpi = 7.92 in, times 2.54 gives 20.11
    // cm; the 330 px height gives 8.73 cm.
    options.WidthCm = kViewWidth * kCmPerInch / kViewDpi;
    options.HeightCm = kViewHeight * kCmPerInch / kViewDpi;
    return options;
}

TForm6::TForm6(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName("Form6");
    setWindowTitle("ECD Spectrum");

    // The menu bar explicitly takes the application's font for the menu bar widget class.
    menuBar()->setFont(QApplication::font(menuBar()));
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("File1");
    SaveFigure1_ = file->addAction("Save Figure...");
    SaveFigure1_->setObjectName("SaveFigure1");
    SaveWavelengthFigure1_ = file->addAction("Save Wavelength Figure...");
    SaveWavelengthFigure1_->setObjectName("SaveWavelengthFigure1");
    SaveCsv1_ = file->addAction("Save Spectrum as CSV...");
    SaveCsv1_->setObjectName("SaveCsv1");
    file->addSeparator();
    // Close has no accessor, so it stays local. Below it only hides the window.
    QAction* close = file->addAction("Close");
    close->setObjectName("Exit1");

    auto* client = new QWidget(this);
    setCentralWidget(client);
    gauge_ = new QComboBox(client);
    gauge_->setObjectName("GaugeBox");
    // Index 0 is velocity and index 1 is length; the owner reads the choice through gaugeBox.
    gauge_->addItems({"velocity", "length"});
    fit_ = new QPushButton("Fit shift", client);
    fit_->setObjectName("FitButton");
    similarity_ = new QLabel("no experimental ECD spectrum loaded", client);
    similarity_->setObjectName("SimilarityLabel");
    notes_ = new QLabel(client);
    notes_->setObjectName("NotesLabel");
    notes_->setWordWrap(true);
    energy_ = makeView(client, "EnergyView");
    wavelength_ = makeView(client, "WavelengthView");

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Gauge", client));
    controls->addWidget(gauge_);
    controls->addSpacing(16);
    controls->addWidget(similarity_, 1);
    controls->addWidget(fit_);
    auto* layout = new QVBoxLayout(client);
    layout->addLayout(controls);
    layout->addWidget(notes_);
    layout->addWidget(energy_);
    layout->addWidget(wavelength_);

    // currentIndexChanged also fires on changes made in code, not only on user choices.
    connect(gauge_, &QComboBox::currentIndexChanged, this, &TForm6::gaugeChanged);
    connect(fit_, &QPushButton::clicked, this, &TForm6::fitClick);
    connect(SaveFigure1_, &QAction::triggered, this, &TForm6::saveFigureClick);
    connect(SaveWavelengthFigure1_, &QAction::triggered, this, &TForm6::saveWavelengthFigureClick);
    connect(SaveCsv1_, &QAction::triggered, this, &TForm6::saveCsvClick);
    // Closing only hides the window, so its pictures and choices remain when it is shown again.
    connect(close, &QAction::triggered, this, &QWidget::hide);
}

void TForm6::showPictures(QImage energy, QImage wavelength) {
    // Handed over rather than copied: a picture in the screen's format becomes the pixmap as it is.
    energy_->setPixmap(QPixmap::fromImage(std::move(energy)));
    wavelength_->setPixmap(QPixmap::fromImage(std::move(wavelength)));
}

// The notes and the similarity message are always replaced together.
void TForm6::showNotes(const QString& notes, const QString& similarity) {
    notes_->setText(notes);
    similarity_->setText(similarity);
}

}  // namespace quelvant::ui
