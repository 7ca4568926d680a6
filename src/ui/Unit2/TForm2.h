#pragma once

#include <QMainWindow>

#include "spectrum/Figure.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvant::ui {

class ImageView;

// The wavelength window: the spectrum against wavelength, with fields for the wavelength range
// and the vertical range. Its handlers work on the main window's data, so it only reports what
// the user did; the main window runs the commands. It lives for the whole run; its close box and
// its "Exit" hide it.
class TForm2 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm2(char decimalSeparator, QWidget* parent = nullptr);

    ImageView* Image1() const { return Image1_; }
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QLineEdit* Edit3() const { return Edit3_; }
    QLineEdit* Edit4() const { return Edit4_; }
    QLabel* xmin() const { return xmin_; }
    QLabel* xmax() const { return xmax_; }
    QAction* Save1() const { return Save1_; }
    QAction* Exit1() const { return Exit1_; }
    QAction* SaveFigure1() const { return SaveFigure1_; }
    QAction* SaveCsv1() const { return SaveCsv1_; }
    QAction* CsvBands1() const { return CsvBands1_; }
    // The wavelength figure's options as last chosen, kept for the session.
    FigureOptions& figureOptions() { return figureOptions_; }

  signals:
    void Edit1Exit();
    void Edit2Exit();
    // Leaving Edit3 or Edit4: the same handler.
    void Edit3Exit();
    void Edit4Exit();
    // Any of the four "Update" buttons.
    void Button1Click();
    void Save1Click();
    void SaveFigureClick();
    void SaveCsvClick();

  private:
    ImageView* Image1_;
    QLineEdit* Edit1_;
    QLineEdit* Edit2_;
    QLineEdit* Edit3_;
    QLineEdit* Edit4_;
    QLabel* xmin_;
    QLabel* xmax_;
    QAction* Save1_;
    QAction* Exit1_;
    QAction* SaveFigure1_;
    QAction* SaveCsv1_;
    QAction* CsvBands1_;
    FigureOptions figureOptions_;
};

}  // namespace quelvant::ui
