#pragma once

#include <QMainWindow>

#include "spectrum/Figure.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace quelvant::ui {

// "ECD Spectrum": delta-epsilon against photon energy and against wavelength, each state's
// rotatory strength as a signed bar, the gauge choice, the signed similarity to a measured ECD and
// the fit of the shift. Like the wavelength window it only reports what the user did; the main
// window runs the commands on its session and hands back the pictures.
class TForm6 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);

    QComboBox* gaugeBox() const { return gauge_; }
    QLabel* notesLabel() const { return notes_; }
    QLabel* similarityLabel() const { return similarity_; }
    QPushButton* fitButton() const { return fit_; }
    QLabel* energyView() const { return energy_; }
    QLabel* wavelengthView() const { return wavelength_; }
    QAction* SaveFigure1() const { return SaveFigure1_; }
    QAction* SaveWavelengthFigure1() const { return SaveWavelengthFigure1_; }
    QAction* SaveCsv1() const { return SaveCsv1_; }
    // The figures' options as last chosen, kept for the session.
    FigureOptions& figureOptions() { return figureOptions_; }

    // The size of each view's figure, in cm at the screen resolution kViewDpi.
    static FigureOptions viewOptions();
    static constexpr int kViewDpi = 96;
    // The views' curves leave out the points that move them by no more than a quarter of a
    // screen pixel: thousands of grid points would otherwise be stroked within each pixel column.
    static constexpr double kViewPathTolerancePt = 0.25 * 72.0 / kViewDpi;

    void showPictures(QImage energy, QImage wavelength);
    void showNotes(const QString& notes, const QString& similarity);

  signals:
    void gaugeChanged();
    void saveFigureClick();
    void saveWavelengthFigureClick();
    void saveCsvClick();
    void fitClick();

  private:
    QComboBox* gauge_;
    QLabel* notes_;
    QLabel* similarity_;
    QPushButton* fit_;
    QLabel* energy_;
    QLabel* wavelength_;
    QAction* SaveFigure1_;
    QAction* SaveWavelengthFigure1_;
    QAction* SaveCsv1_;
    FigureOptions figureOptions_;
};

}  // namespace quelvant::ui
