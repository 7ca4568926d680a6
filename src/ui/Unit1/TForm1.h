#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Session.h"
#include "spectrum/Figure.h"
#include "ui/QtFields.h"
#include "ui/QtPrompter.h"

class QAction;
class QMenu;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quelvant::ui {

class ImageView;
class QtCanvas;
class StepperButton;
class TextGridModel;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class EnsembleWindow;

// The main window: the energy plot, the parameter fields and steppers around it, the listing of
// the loaded states, the hidden ESI data grid and the main menu. It owns the session (everything
// a command works on besides the field texts); each event runs one command on it through the
// seams, inside the error guard, and then shows what the command left.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    TForm1(char decimalSeparator, std::string startDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // The other three windows, created after this one; their fields join this window's fields and
    // the wavelength window's events run commands on this window's session.
    void attach(TForm2& form2, TForm3& form3, TForm4& form4);

    // Dialogs and messages go through this prompter from now on (tests script it).
    void setPrompter(Prompter& prompter) { prompter_ = &prompter; }

    Session& session() { return session_; }
    const Fields& fields() const { return fields_; }
    ImageView* Image1() const { return Image1_; }
    QLineEdit* edit(int number) const { return edits_.at(static_cast<std::size_t>(number - 1)); }
    StepperButton* spinButton(int number) const {
        return spinButtons_.at(static_cast<std::size_t>(number - 1));
    }

    // The handlers, named after control and event.
    void Button1Click();  // "Draw"
    void Button2Click();  // "Draw_nm", hidden
    void Button3Click();  // "ReDraw", hidden
    void RangeFieldExit(int number);
    void Edit7Exit();
    void SpinButtonClick(int number, bool up);
    void OpenGaussianLog1Click();
    void Open1Click();
    void Save1Click();
    void Save_ESI_TableClick();
    void Exit1Click();
    void SaveFigure1Click();  // "Save Figure...": the energy plot
    void SaveCsv1Click();     // "Save Spectrum as CSV...": the energy spectrum
    void ChangeAxis1Click();
    void MakeTableConditions1Click();
    void ShowDataImportedforTable1Click();
    void Help1Click();
    void OpenExperimentalSpectrum1Click();
    void RemoveExperimentalSpectrum1Click();
    void SaveExperimentalSpectrumCsv1Click();
    void CompareWithExperiment1Click();
    void BandShape1Click();
    void OpenConformerEnsemble1Click();
    // The ensemble's outputs chosen: loads them as conformers and shows the weighted spectrum.
    void openEnsemble(const std::vector<std::string>& paths);
    EnsembleWindow* ensembleWindow() const { return ensembleWindow_; }

    TForm5* compareWindow() const { return form5_; }

    // The ECD spectrum's commands (EcdHandlers.cpp).
    void EcdSpectrum1Click();
    void OpenExperimentalEcd1Click();
    void RemoveExperimentalEcd1Click();
    void SaveStatesCsv1Click();
    TForm6* ecdWindow() const { return form6_; }

  private:
    void buildControls(char decimalSeparator);
    void buildMenu();
    // Runs a command inside the error guard, then refreshes the views, also after an error. Its
    // messages stand in front of window, the one whose event started it.
    void run(const std::function<void(Session&, Host&)>& command, QWidget* window = nullptr);
    void refreshViews();
    // The pictures' pending strokes finished and the views refreshed from the session.
    void showResults();
    // The wavelength plot follows the energy plot while its window is shown.
    void redrawWavelengthIfShown(Session& session, Host& host);
    // After a field's exit refused its text or spoke up: the focus goes back to that field, its
    // text selected.
    void backToRefusedField(QLineEdit* field);
    bool wavelengthShown() const;
    // The ECD items: the window and the states CSV in `spectrum`, the measured ECD in
    // `experiment`; the window's own events.
    void addEcdItems(QMenu* spectrum);
    void addEcdExperimentItems(QMenu* experiment);
    void connectEcdWindow();
    // Draws the ECD window's pictures again from the session, if it is shown.
    void refreshEcd();
    void EnsembleChanged();
    void EnergiesFileClick();
    void refreshEnsembleWindow();

    Session session_;
    QtFields fields_;
    QtPrompter qtPrompter_;
    Prompter* prompter_;

    ImageView* Image1_ = nullptr;
    std::unique_ptr<QtCanvas> energyCanvas_;
    std::unique_ptr<QtCanvas> wavelengthCanvas_;
    std::array<QLineEdit*, 11> edits_{};
    std::array<StepperButton*, 18> spinButtons_{};
    QCheckBox* CheckBox1_ = nullptr;
    QTableView* StringGrid1_ = nullptr;
    QTableView* StringGrid2_ = nullptr;
    TextGridModel* listing_ = nullptr;
    TextGridModel* esiGrid_ = nullptr;
    // The records the ESI grid shows: the grid is made again only when they change.
    std::optional<EsiRecords> esiShown_;
    QPushButton* Button1_ = nullptr;
    QPushButton* Button2_ = nullptr;
    QPushButton* Button3_ = nullptr;

    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;
    TForm6* form6_ = nullptr;
    EnsembleWindow* ensembleWindow_ = nullptr;
    bool running_ = false;
    bool lastRunSpoke_ = false;  // the last command failed or showed a message

    // The energy figure's options as last chosen, kept for the session.
    FigureOptions figureOptions_;
    QAction* CsvBands1_ = nullptr;
};

}  // namespace quelvant::ui
