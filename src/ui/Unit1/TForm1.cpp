/*
 * Builds the main window (its menus, edits, stepper arrows, listing grids and energy plot) and
 * routes every menu item, button, field exit and signal of the other windows into run(). run()
 * executes one command at a time on the shared Session, with a Host made of the registered fields,
 * a message-counting prompter and the two canvases. After each command, showResults() finishes the
 * canvases, and refreshViews() copies the session into the grids, plot notes, menu states and the
 * comparison and ECD windows. attach() supplies the wavelength, help and table-conditions windows;
 * handlers that need them check for null. When a field's command failed or showed a message, the
 * focus is sent back to that field.
 */
#include "ui/Unit1/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "common/NumberText.h"
#include "shell/Drawing.h"
#include "shell/EnsembleCommands.h"
#include "shell/ExperimentCommands.h"
#include "shell/FieldCatalogue.h"
#include "shell/FigureCommands.h"
#include "shell/FileCommands.h"
#include "shell/ParameterHandlers.h"
#include "ui/BandShapeDialog.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldExit.h"
#include "ui/FigureOptionsDialog.h"
#include "ui/FigureWriter.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/MessageCount.h"
#include "ui/QtCanvas.h"
#include "ui/StepperButton.h"
#include "ui/TextGridModel.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit3/TForm3.h"
#include "ui/Unit4/TForm4.h"
#include "ui/Unit5/TForm5.h"
#include "ui/Unit6/EnsembleWindow.h"
#include "ui/WindowFrame.h"

namespace quelvant::ui {

namespace {

// The top-left corner of a control in the client area, in pixels.
struct EditPlace {
    int left, top;
};
// The fields of Edit1 ... Edit11, and their places.
constexpr std::array<Field, 11> kEditFields{
    Field::LeftCm, Field::RightCm,        Field::LeftNm,      Field::RightNm,
    Field::Sigma,  Field::SpectrumBottom, Field::SpectrumTop, Field::PointCount,
    Field::LeftEv, Field::RightEv,        Field::BarScale};
// Entry i holds the place of edit i+1, in the same order as kEditFields.
constexpr std::array<EditPlace, 11> kEdits{{{48, 425},
                                            {919, 425},
                                            {48, 453},
                                            {919, 453},
                                            {29, 582},
                                            {6, 386},
                                            {6, 1},
                                            {396, 590},
                                            {48, 481},
                                            {919, 481},
                                            {763, 590}}};

// SpinButton1 ... SpinButton18; each family of three has its finest step first and is laid out
// with the coarsest step at the left.
constexpr std::array<EditPlace, 18> kSteppers{{{133, 582},
                                               {114, 582},
                                               {95, 582},
                                               {47, 29},
                                               {28, 29},
                                               {9, 29},
                                               {94, 509},
                                               {75, 509},
                                               {56, 509},
                                               {965, 509},
                                               {946, 509},
                                               {927, 509},
                                               {500, 590},
                                               {481, 590},
                                               {462, 590},
                                               {867, 590},
                                               {848, 590},
                                               {829, 590}}};

// A fixed label: its object name, its text and its top-left place.
struct LabelPlace {
    const char* name;
    const char* caption;
    int left, top;
};
// These are the unit and caption labels beside the edits, all in the bold 13 font.
constexpr std::array<LabelPlace, 9> kFieldLabels{
    {{"Label1", "cm-1", 117, 428},
     {"Label2", "nm", 117, 456},
     {"Label3", "eV", 117, 484},
     {"Label4", "cm-1", 987, 428},
     {"Label5", "nm", 987, 456},
     {"Label6", "eV", 987, 484},
     {"Label7", "Sigma for Gaussian", 27, 562},
     {"Label8", "npoints in spectral description", 199, 593},
     {"Label9", "scaling factor for the f bars", 575, 595}}};

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, int left, int top,
                  const QFont& font) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    // Only the place is fixed; the size is taken from the text and font.
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(Arial(13, true));
    // Every button has the same 110 by 34 size and the same bold font.
    button->setGeometry(left, top, 110, 34);
    return button;
}

QTableView* makeGrid(QWidget* parent, const char* name, TextGridModel* model, int columnWidth) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setFont(Arial(13));
    // The header takes the base font of its window, not the grid's, unless told.
    grid->horizontalHeader()->setFont(grid->font());
    // The grid is read only: nothing opens an editor, while any number of single cells can be
    // selected.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    // The minimum is lowered so that it stays below the small row height set next.
    grid->verticalHeader()->setMinimumSectionSize(10);
    // Rows of the designed 15 pixels, or more where the font's descent would reach the grid
    // line below the text and hide what is drawn there, such as the underscore of "HOMO_A".
    grid->verticalHeader()->setDefaultSectionSize(std::max(15, grid->fontMetrics().height() + 2));
    // Rows are fixed, so the user cannot drag them. With a font 16 pixels high the rows are 18,
    // and with one 12 high they stay at 15.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setMinimumSectionSize(10);
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Widens each column to its longest text, so that no cell is cut short; never narrower than
// designed. Done once for each new grid, not at each redraw.
void FitColumnsToTexts(QTableView* grid, int designedWidth) {
    grid->horizontalHeader()->setResizeContentsPrecision(-1);  // every row, not a sample
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        grid->resizeColumnToContents(c);
        // For example, with a designed width of 100, a column whose longest text needs 70 pixels
        // is set back to 100, while one needing 130 keeps 130.
        if (grid->columnWidth(c) < designedWidth) grid->setColumnWidth(c, designedWidth);
    }
}

// The common commands' keys, where the menus name none.
constexpr std::array<std::pair<const char*, const char*>, 4> kShortcuts{
    {{"OpenGaussianLog1", "Ctrl+O"},
     {"Save1", "Ctrl+S"},
     {"SaveFigure1", "Ctrl+E"},
     {"Exit1", "Ctrl+Q"}}};

}  // namespace

TForm1::TForm1(char decimalSeparator, std::string startDir, QWidget* parent)
    : QMainWindow(parent), qtPrompter_(this), prompter_(&qtPrompter_) {
    // The session learns its separator and start folder before anything runs a command on it.
    session_.DecimalSeparator = decimalSeparator;
    session_.Folders.StartDir = std::move(startDir);

    setObjectName("Form1");
    setWindowTitle("<<Quelvant6>> Spectral Simulation using Gaussian TDDFT (Dec. 03, 2017)");
    setFont(Arial(10));
    buildMenu();
    buildControls(decimalSeparator);
    form5_ = new TForm5(decimalSeparator, this);
    // The comparison window's two edits become fields, so commands read and write them like the
    // main window's own.
    fields_.add(Field::EnergyShift, form5_->shiftEdit());
    fields_.add(Field::EnergyScale, form5_->scaleEdit());
    // This wraps a comparison command into a slot that runs it with form5_ as the speaking window,
    // telling it whether the wavelength window is shown.
    const auto comparison = [this](void (*command)(Session&, Host&, bool)) {
        return [this, command] {
            run([this, command](Session& s, Host& h) { command(s, h, wavelengthShown()); }, form5_);
        };
    };
    connect(form5_, &TForm5::applyClick, this, comparison(ApplyEnergyTransform));
    connect(form5_, &TForm5::fitClick, this, comparison(FitAndApplyShift));
    connect(form5_, &TForm5::resetClick, this, comparison(ResetEnergyTransform));
    // The ECD window is made here and its signals connected, before the window is first shown.
    connectEcdWindow();
    ensembleWindow_ = new EnsembleWindow(decimalSeparator, this);
    // An edit in the ensemble window reruns the weighting and drawing with the edited ensemble.
    connect(ensembleWindow_, &EnsembleWindow::changed, this, &TForm1::EnsembleChanged);
    connect(ensembleWindow_, &EnsembleWindow::energiesFileClick, this, &TForm1::EnergiesFileClick);
    // The designed client area lies below the menu bar.
    resize(1044, 617 + menuBar()->sizeHint().height());
    move(120, 83);
}

TForm1::~TForm1() = default;

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    // Menus speak in the desktop's own font, not in the window's small base font.
    bar->setFont(QApplication::font(bar));
    // item adds an action to a drop-down menu, while barItem puts an action straight on the menu
    // bar, so a click there runs its handler without opening any menu.
    const auto item = [this](QMenu* menu, const char* name, const char* caption,
                             void (TForm1::*handler)()) {
        // Captions are read as UTF-8, so those that end in an ellipsis character show it.
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    const auto barItem = [this, bar](const char* name, const char* caption,
                                     void (TForm1::*handler)()) {
        QAction* action = bar->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };

    QMenu* file = bar->addMenu("File");
    file->setObjectName("File1");
    item(file, "OpenGaussianLog1", "Open_Gaussian_Log", &TForm1::OpenGaussianLog1Click);
    file->addSeparator();
    item(file, "Open1", "Open_nm_tab__f", &TForm1::Open1Click);
    file->addSeparator();
    item(file, "Save1", "Save Calculated Spectrum", &TForm1::Save1Click);
    item(file, "Save_ESI_Table", "Save the Details in Table (e.g., for ESI)",
         &TForm1::Save_ESI_TableClick);
    file->addSeparator();
    item(file, "Exit1", "Exit", &TForm1::Exit1Click);

    // Opens or redraws the wavelength window straight from the menu bar.
    barItem("ChangeAxis1", "Spectrum_vs_NM", &TForm1::ChangeAxis1Click);

    QMenu* esi = bar->addMenu("ESI Table ");
    esi->setObjectName("ESITable1");
    item(esi, "MakeTableConditions1", "Conditions for ESI Table",
         &TForm1::MakeTableConditions1Click);
    item(esi, "ShowDataImportedforTable1", "Show/Hide Data Imported for ESI Table",
         &TForm1::ShowDataImportedforTable1Click);

    // Our own menus stand after the specified ones and before Help.
    QMenu* figures = bar->addMenu("Figures");
    figures->setObjectName("Figures1");
    item(figures, "SaveFigure1", "Save Figure...", &TForm1::SaveFigure1Click);
    item(figures, "SaveCsv1", "Save Spectrum as CSV...", &TForm1::SaveCsv1Click);
    // This checkable item has no handler; SaveCsv1Click reads its state when the spectrum is
    // saved.
    CsvBands1_ = figures->addAction("CSV with a Column per State");
    CsvBands1_->setObjectName("CsvBands1");
    CsvBands1_->setCheckable(true);

    QMenu* experiment = bar->addMenu("Experiment");
    experiment->setObjectName("Experiment1");
    item(experiment, "OpenExperimentalSpectrum1", "Open Experimental Spectrum\u2026",
         &TForm1::OpenExperimentalSpectrum1Click);
    item(experiment, "RemoveExperimentalSpectrum1", "Remove Experimental Spectrum",
         &TForm1::RemoveExperimentalSpectrum1Click);
    item(experiment, "SaveExperimentalSpectrumCsv1", "Save Experimental Spectrum as CSV\u2026",
         &TForm1::SaveExperimentalSpectrumCsv1Click);
    item(experiment, "CompareWithExperiment1", "Compare with Experiment\u2026",
         &TForm1::CompareWithExperiment1Click);
    // Nothing measured is loaded at start.
    for (QAction* a : experiment->actions().mid(1, 2)) a->setEnabled(false);
    // The ECD items follow a separator at the end of this menu, so the indices just used still
    // name the spectrum's Remove and Save items.
    addEcdExperimentItems(experiment);

    // The spectra of other kinds and how the spectrum is made.
    QMenu* spectrum = bar->addMenu("Spectrum");
    spectrum->setObjectName("Spectrum1");
    addEcdItems(spectrum);
    item(spectrum, "OpenConformerEnsemble1", "Open Conformer Ensemble\u2026",
         &TForm1::OpenConformerEnsemble1Click);
    item(spectrum, "BandShape1", "Band Shape\u2026", &TForm1::BandShape1Click);

    barItem("Help1", "Help", &TForm1::Help1Click);

    // Each action is found by the object name given above, so every name in kShortcuts must belong
    // to an action made there.
    for (const auto& [name, keys] : kShortcuts)
        findChild<QAction*>(QString::fromLatin1(name))->setShortcut(QKeySequence(keys));
}

void TForm1::buildControls(char decimalSeparator) {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    const QFont bold13 = Arial(13, true);
    const auto texts = StartingTexts(decimalSeparator);

    // The energy plot's image; energyCanvas_ paints into it, and commands reach it through the
    // Host.
    Image1_ = new ImageView(933, 408, client);
    Image1_->setObjectName("Image1");
    Image1_->move(80, 1);
    energyCanvas_ = std::make_unique<QtCanvas>(Image1_->image());

    makeLabel(client, "Label10", "f", 56, 193, Arial(20, true));
    makeLabel(client, "Label11", "Photon Energy (eV)", 470, 414, Arial(17, true));
    for (const LabelPlace& label : kFieldLabels)
        makeLabel(client, label.name, label.caption, label.left, label.top, bold13);

    // Edit i+1 gets the field kEditFields[i], that field's starting text and the place kEdits[i].
    // texts must hold every one of these fields, or at() throws. The object name is the field's
    // widget name.
    for (int i = 0; i < 11; ++i) {
        const Field field = kEditFields[static_cast<std::size_t>(i)];
        auto* edit = new QLineEdit(QString::fromStdString(texts.at(field)), client);
        edit->setObjectName(QString::fromStdString(std::string(FactsOf(field).widget)));
        edit->setFont(bold13);
        edit->setGeometry(kEdits[static_cast<std::size_t>(i)].left,
                          kEdits[static_cast<std::size_t>(i)].top, 64, 24);
        // The cursor goes to the start, so a text longer than the edit shows its beginning.
        edit->setCursorPosition(0);
        edits_[static_cast<std::size_t>(i)] = edit;
        fields_.add(field, edit);
    }
    // The six range edits (the cm-1, nm and eV limits) each run the range check for their own
    // field when left.
    for (int number : {1, 2, 3, 4, 9, 10})
        OnFieldExit(edit(number), [this, number] {
            // This runs first, so lastRunSpoke_ tells backToRefusedField whether this exit was
            // refused.
            RangeFieldExit(number);
            backToRefusedField(edit(number));
        });
    // Sigma, the spectrum's bottom and top, the point count and the bar scale all share one exit
    // command.
    for (int number : {5, 6, 7, 8, 11})
        OnFieldExit(edit(number), [this, number] {
            Edit7Exit();
            backToRefusedField(edit(number));
        });

    for (int i = 0; i < 18; ++i) {
        const int number = i + 1;
        // SpinButton n reports only its number and direction; the command decides which field and
        // which step size that means.
        auto* stepper = new StepperButton(client);
        stepper->setObjectName(QStringLiteral("SpinButton%1").arg(number));
        stepper->setGeometry(kSteppers[static_cast<std::size_t>(i)].left,
                             kSteppers[static_cast<std::size_t>(i)].top, 18, 24);
        connect(stepper, &StepperButton::upClicked, this,
                [this, number] { SpinButtonClick(number, true); });
        connect(stepper, &StepperButton::downClicked, this,
                [this, number] { SpinButtonClick(number, false); });
        spinButtons_[static_cast<std::size_t>(i)] = stepper;
    }

    CheckBox1_ = new QCheckBox("Correlate NM Spec", client);
    // The checkbox is named and registered like the edits, so commands read it as the Correlate
    // field.
    CheckBox1_->setObjectName(
        QString::fromStdString(std::string(FactsOf(Field::Correlate).widget)));
    CheckBox1_->setFont(bold13);
    CheckBox1_->setGeometry(757, 414, 148, 23);
    CheckBox1_->setChecked(true);
    fields_.add(Field::Correlate, CheckBox1_);

    // The state listing has 5 columns and a header row; with 5 designed rows, 4 empty data rows
    // show before anything is loaded.
    listing_ = new TextGridModel(5, 5, true, this);
    StringGrid1_ = makeGrid(client, "StringGrid1", listing_, 140);
    StringGrid1_->setGeometry(176, 442, 729, 138);
    // The header height is fixed at 17 pixels, in line with the 15-pixel rows below.
    StringGrid1_->horizontalHeader()->setFixedHeight(17);

    Button1_ = makeButton(client, "Button1", "Draw", 919, 554);
    Button2_ = makeButton(client, "Button2", "Draw_nm", 186, 537);
    Button3_ = makeButton(client, "Button3", "ReDraw", 744, 537);
    // The hidden buttons only carry their commands for the other handlers.
    Button2_->hide();
    Button3_->hide();
    connect(Button1_, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2_, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3_, &QPushButton::clicked, this, &TForm1::Button3Click);

    // Made last, so that, when shown, it lies over the plot.
    esiGrid_ = new TextGridModel(9, 5, false, this);
    // This grid has 9 columns and no header row: every row of the ESI data is shown as data.
    StringGrid2_ = makeGrid(client, "StringGrid2", esiGrid_, 100);
    StringGrid2_->horizontalHeader()->hide();
    StringGrid2_->setGeometry(80, 0, 933, 409);
    StringGrid2_->hide();
    // Columns are refitted only when the model resets, and load() resets only for a changed grid,
    // so a redraw with the same data keeps the user's column widths.
    connect(esiGrid_, &QAbstractItemModel::modelReset, StringGrid2_,
            [this] { FitColumnsToTexts(StringGrid2_, 100); });

    // Tab runs from the listing through the first six edits to Draw, then through the remaining
    // edits to the checkbox; each pair sets which control follows which.
    QWidget* order[] = {StringGrid1_, edit(1), edit(2), edit(3), edit(4),  edit(5),  edit(6),
                        Button1_,     edit(7), edit(8), edit(9), edit(10), edit(11), CheckBox1_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Registers the controls of the wavelength and table-conditions windows as fields and routes the
// wavelength window's signals. Until this runs, form2_, form3_ and form4_ are unset and the
// wavelength canvas is null.
void TForm1::attach(TForm2& form2, TForm3& form3, TForm4& form4) {
    form2_ = &form2;
    form3_ = &form3;
    form4_ = &form4;

    fields_.add(Field::WavelengthLow, form2.Edit1());
    fields_.add(Field::WavelengthHigh, form2.Edit2());
    fields_.add(Field::WavelengthBottom, form2.Edit3());
    fields_.add(Field::WavelengthTop, form2.Edit4());
    fields_.add(Field::WavelengthLowCaption, form2.xmin());
    fields_.add(Field::WavelengthHighCaption, form2.xmax());
    fields_.add(Field::NmLimit, form4.nm_limit());
    fields_.add(Field::FLimit, form4.f_limit());
    fields_.add(Field::CiLimit, form4.cicoeff_limit());
    fields_.add(Field::HomoPosition, form4.HOMOpos());
    fields_.add(Field::Style, form4.styleBox());
    fields_.add(Field::StyleExample, form4.description());

    // From here on, commands get a wavelength canvas; before this, the Host holds null for it.
    wavelengthCanvas_ = std::make_unique<QtCanvas>(form2.Image1()->image());
    qtPrompter_.setWavelengthParent(&form2);

    // Each exit runs its command with form2_ as the speaking window, then returns the focus to the
    // field that was left if the command spoke.
    const auto fieldExit = [this](QLineEdit* field, void (*command)(Session&, Host&)) {
        return [this, field, command] {
            run(command, form2_);
            backToRefusedField(field);
        };
    };
    connect(&form2, &TForm2::Edit1Exit, this, fieldExit(form2.Edit1(), Form2Edit1Exit));
    connect(&form2, &TForm2::Edit2Exit, this, fieldExit(form2.Edit2(), Form2Edit2Exit));
    connect(&form2, &TForm2::Edit3Exit, this, fieldExit(form2.Edit3(), Form2Edit3Exit));
    connect(&form2, &TForm2::Edit4Exit, this, fieldExit(form2.Edit4(), Form2Edit3Exit));
    // Draws the wavelength spectrum from the wavelength window's own button.
    connect(&form2, &TForm2::Button1Click, this, [this] { run(Form2Button1Click, form2_); });
    connect(&form2, &TForm2::Save1Click, this, [this] { run(SaveWavelengthSpectrum, form2_); });
    connect(&form2, &TForm2::SaveFigureClick, this, [this] {
        run(
            [this](Session& s, Host& h) {
                if (FigureOptionsDialog::Ask(form2_, form2_->figureOptions()))
                    SaveWavelengthFigure(s, h, form2_->figureOptions(), WriteFigure);
            },
            form2_);
    });
    connect(&form2, &TForm2::SaveCsvClick, this, [this] {
        // The CSV layout follows the wavelength window's own checkable item, not the main
        // window's.
        run([this](Session& s,
                   Host& h) { SaveWavelengthCsv(s, h, form2_->CsvBands1()->isChecked()); },
            form2_);
    });
}

// Runs one command on session_, catching its errors through RunGuarded. window picks where its
// messages appear, and this window is used when it is null. The views are refreshed afterwards,
// even after a failure.
void TForm1::run(const std::function<void(Session&, Host&)>& command, QWidget* window) {
    // A modal box inside a command runs a nested event loop; nothing may start a second command
    // on the same session meanwhile.
    if (running_) {
        // A command turned away here counts as silent, so backToRefusedField does nothing for the
        // exit that asked for it.
        lastRunSpoke_ = false;
        return;
    }
    running_ = true;
    // Counting the messages shown lets run() tell afterwards whether this command spoke to the
    // user.
    MessageCount prompter(*prompter_);
    Host host{fields_, prompter, energyCanvas_.get(), wavelengthCanvas_.get()};
    // Lets a command show its drawings and listings before it ends.
    host.showResults = [this] { showResults(); };
    // The previous target is kept and restored afterwards, so a box opened from another window
    // still speaks for that window later.
    QWidget* const before = qtPrompter_.speakFor(window ? window : this);
    const bool finished = RunGuarded(prompter, [&] { command(session_, host); });
    // The run spoke if RunGuarded reports a failure or at least one message was shown; for
    // example, a refused value with one box gives true, and a quiet redraw gives false.
    lastRunSpoke_ = !finished || prompter.shown() > 0;
    qtPrompter_.speakFor(before);
    running_ = false;
    // Results are shown as far as the command got, even when it failed.
    showResults();
}

// Finishes the pending drawing on each canvas, then copies the session into every view.
void TForm1::showResults() {
    energyCanvas_->finish();
    // The wavelength canvas stays null until attach.
    if (wavelengthCanvas_) wavelengthCanvas_->finish();
    refreshViews();
}

void TForm1::refreshViews() {
    // What cannot act stays disabled.
    for (const char* name : {"RemoveExperimentalSpectrum1", "SaveExperimentalSpectrumCsv1"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(session_.Experiment.has_value());
    // The listing's cells are rebuilt only when the table's text has changed.
    listing_->show(session_.StateListing);
    // esiShown_ holds the ESI data last shown (empty before the first refresh), so the ESI grid is
    // rebuilt and refitted only when the session's data differ.
    if (!esiShown_ || !(*esiShown_ == session_.Esi)) {
        esiGrid_->show(EsiGrid(session_.Esi));
        esiShown_ = session_.Esi;
    }
    // The session's flag decides whether the ESI grid covers the plot.
    StringGrid2_->setVisible(session_.EsiGridVisible);
    // A shift or scale set in the comparison window stays in sight on both plots.
    const QString note = QString::fromStdString(EnergyTransformNote(session_.Transform));
    Image1_->setNote(note);
    Image1_->update();
    if (form2_) {
        form2_->Image1()->setNote(note);
        form2_->Image1()->update();
    }
    if (form5_) {
        QString similarity = "no experimental spectrum loaded";
        if (session_.Experiment) {
            try {
                // For example, a similarity of 0.91234 at a shift of 0.15 reads "0.9123 at shift
                // 0.150 eV".
                similarity = QStringLiteral("%1 at shift %2 eV")
                                 .arg(CurrentSimilarity(session_), 0, 'f', 4)
                                 .arg(session_.Transform.shift, 0, 'f', 3);
            } catch (const std::exception& e) {
                // If the similarity cannot be computed, the exception's text stands in the
                // comparison window instead.
                similarity = QString::fromLocal8Bit(e.what());
            }
        }
        form5_->showSimilarity(similarity);
    }
    // The ECD window and its menu item are refreshed along with everything else.
    refreshEcd();
}

void TForm1::backToRefusedField(QLineEdit* field) {
    // Only a run that failed or showed a message calls the user back; after a quiet exit the focus
    // stays where it went.
    if (!lastRunSpoke_) return;
    // After the focus has settled where the click or Tab sent it: the user's next keys must land
    // in the field that was refused, and leaving it again is the next try, so each refusal shows
    // its message once, not again when a neighbour is left.
    QTimer::singleShot(0, field, [field] {
        // With zero delay and the field as context, this runs after the pending focus change and
        // is dropped if the field is destroyed first.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

bool TForm1::wavelengthShown() const {
    // True only after attach, and only while the wavelength window is on screen.
    return form2_ && form2_->isVisible();
}

void TForm1::redrawWavelengthIfShown(Session& session, Host& host) {
    // Commands that change the spectrum call this so that a shown wavelength window stays current;
    // a hidden one is drawn when ChangeAxis1Click opens it.
    if (wavelengthShown()) DrawNm(session, host);
}

void TForm1::OpenExperimentalSpectrum1Click() {
    run([this](Session& s, Host& h) {
        OpenExperimentalSpectrum(s, h);
        redrawWavelengthIfShown(s, h);
    });
}

void TForm1::RemoveExperimentalSpectrum1Click() {
    run([this](Session& s, Host& h) {
        RemoveExperimentalSpectrum(s, h);
        redrawWavelengthIfShown(s, h);
    });
}

void TForm1::SaveExperimentalSpectrumCsv1Click() {
    run(SaveExperimentalSpectrumCsv);
}

void TForm1::CompareWithExperiment1Click() {
    // The similarity is brought up to date before the window appears.
    refreshViews();
    if (!form5_->isVisible()) {
        // Over the main window, near its top right where the plot's peaks leave room.
        form5_->adjustSize();
        const QRect main = frameGeometry();
        const QSize size = FrameSize(*form5_, *this);
        // For example, with a main frame at left 120 and 1060 wide, and a window frame 300 wide,
        // left = 120 + 1060 - 300 - 40 = 840, and its top is 80 below the main frame's.
        form5_->move(main.left() + main.width() - size.width() - 40, main.top() + 80);
    }
    form5_->show();
    form5_->raise();
    form5_->activateWindow();
}

void TForm1::BandShape1Click() {
    const char sep = session_.DecimalSeparator;
    // The dialog opens outside run(), showing the current sigma as FWHM in both eV and cm-1; only
    // an accepted dialog changes the band shape.
    BandShapeDialog dialog(
        session_.Plot.Shape, QString::fromStdString(FwhmTextOfSigma(fields_, WidthUnit::Ev, sep)),
        QString::fromStdString(FwhmTextOfSigma(fields_, WidthUnit::Cm, sep)), sep, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // dialog is captured by reference, which holds because run() executes the command before it
    // returns.
    run([&dialog](Session& s, Host& h) { ChangeBandShape(s, h, dialog.shape(), dialog.width()); });
}

void TForm1::OpenConformerEnsemble1Click() {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(this, "Open Conformer Ensemble", QString(),
                                      "Outputs (*.log *.out *.LOG *.OUT);;All files (*)");
    std::vector<std::string> paths;
    // Paths are handed on as UTF-8, and nothing runs when the dialog was cancelled.
    for (const QString& path : chosen) paths.push_back(path.toStdString());
    if (!paths.empty()) openEnsemble(paths);
}

void TForm1::openEnsemble(const std::vector<std::string>& paths) {
    // paths is captured by reference, since run() executes the command at once.
    run([this, &paths](Session& s, Host& h) {
        LoadedEnsemble loaded = LoadConformers(paths, h.fields, s.DecimalSeparator, 0);
        // Shown before it is weighed, so that a missing energy can be mended in the window.
        ensembleWindow_->showEnsemble(loaded.Loaded, std::nullopt);
        ensembleWindow_->show();
        ensembleWindow_->raise();
        // ShowEnsemble then weighs and draws, so if weighing fails the window still shows the
        // conformers just loaded.
        ShowEnsemble(s, h, std::move(loaded.Loaded));
        redrawWavelengthIfShown(s, h);
    });
    // After the run, the window shows the session's ensemble with its weights; if the session
    // holds none, it keeps what the command showed.
    refreshEnsembleWindow();
}

void TForm1::EnsembleChanged() {
    run(
        [this](Session& s, Host& h) {
            // The window's edited ensemble is shown back unweighed, then made the session's
            // ensemble.
            const Ensemble changed = ensembleWindow_->edited();
            ensembleWindow_->showEnsemble(changed, std::nullopt);
            ShowEnsemble(s, h, changed);
            redrawWavelengthIfShown(s, h);
        },
        ensembleWindow_);
    refreshEnsembleWindow();
}

void TForm1::EnergiesFileClick() {
    const QString path = QFileDialog::getOpenFileName(ensembleWindow_, "Energies File", QString(),
                                                      "CSV (*.csv *.CSV);;All files (*)");
    if (path.isEmpty()) return;
    bool ok = false;
    // The user picks one of three units, and a cancel ends here with nothing run.
    const QString unit =
        QInputDialog::getItem(ensembleWindow_, "Energies File", "Unit of the energies",
                              {"hartree", "kcal/mol", "kJ/mol"}, 0, false, &ok);
    if (!ok) return;
    run(
        [this, &path, &unit](Session& s, Host& h) {
            Ensemble changed = ensembleWindow_->edited();
            ReadEnergyFile(changed, path.toStdString(),
                           ParseEnergyUnit(unit.toStdString(), "Unit of the energies"));
            // The ensemble is marked as taking its energies from the file.
            changed.Source = EnergySource::File;
            ensembleWindow_->showEnsemble(changed, std::nullopt);
            ShowEnsemble(s, h, changed);
            redrawWavelengthIfShown(s, h);
        },
        ensembleWindow_);
    refreshEnsembleWindow();
}

void TForm1::refreshEnsembleWindow() {
    if (!session_.Conformers) return;
    try {
        // WeighConformers throws Error when it cannot weigh.
        ensembleWindow_->showEnsemble(*session_.Conformers, WeighConformers(*session_.Conformers));
    } catch (const Error&) {
        // The session's ensemble was weighed when it was taken; nothing to show otherwise.
    }
}

void TForm1::Button1Click() {
    run(Draw);
}
void TForm1::Button2Click() {
    run(DrawNm);
}
void TForm1::Button3Click() {
    run(ReDraw);
}

void TForm1::RangeFieldExit(int number) {
    // number is 1-based, so edit n maps to kEditFields[n - 1]; for example, edit 9 is LeftEv.
    const Field field = kEditFields[static_cast<std::size_t>(number - 1)];
    run([field](Session& s, Host& h) { quelvant::RangeFieldExit(s, h, field); });
}

void TForm1::Edit7Exit() {
    run(quelvant::Edit7Exit);
}

void TForm1::SpinButtonClick(int number, bool up) {
    // number and direction are passed on unchanged to the session's stepping command.
    run([number, up](Session& s, Host& h) { quelvant::SpinButtonClick(s, h, number, up); });
}

// A load redraws the wavelength window while it is shown, so that it never shows (or saves) the
// spectrum of the file loaded before.
void TForm1::OpenGaussianLog1Click() {
    run([this](Session& s, Host& h) {
        OpenGaussianLog(s, h);
        redrawWavelengthIfShown(s, h);
    });
}
void TForm1::Open1Click() {
    run([this](Session& s, Host& h) {
        OpenWavelengthTable(s, h);
        redrawWavelengthIfShown(s, h);
    });
}
void TForm1::Save1Click() {
    run(SaveEnergySpectrum);
}
void TForm1::Save_ESI_TableClick() {
    run(SaveEsiTable);
}

void TForm1::SaveFigure1Click() {
    run([this](Session& s, Host& h) {
        // The dialog is asked inside the command, and the figure is written only if it is
        // accepted.
        if (FigureOptionsDialog::Ask(this, figureOptions_))
            SaveEnergyFigure(s, h, figureOptions_, WriteFigure);
    });
}
void TForm1::SaveCsv1Click() {
    // When CsvBands1_ is checked, the CSV gets a column per state.
    run([this](Session& s, Host& h) { SaveEnergyCsv(s, h, CsvBands1_->isChecked()); });
}

void TForm1::Exit1Click() {
    // Ends the run at once, whatever windows are open; nothing is asked or written.
    QCoreApplication::exit(0);
}

void TForm1::ChangeAxis1Click() {
    if (!form2_) return;
    run([this](Session& s, Host& h) {
        const QRect main = frameGeometry();
        // Puts the wavelength window flush with the main window's top and right edge; for example,
        // a main frame at left 120 and 1060 wide with a window frame 500 wide gives left 680.
        form2_->move(main.left() + main.width() - FrameSize(*form2_, *this).width(), main.top());
        form2_->show();
        form2_->raise();
        DrawNm(s, h);
        form2_->show();
        form2_->raise();
        // The window ends up shown, in front and active after drawing.
        form2_->activateWindow();
    });
}

void TForm1::MakeTableConditions1Click() {
    if (!form4_) return;
    // The same menu item opens the table conditions and hides them again.
    if (form4_->isVisible()) {
        form4_->hide();
        return;
    }
    form4_->show();
    form4_->raise();
    form4_->activateWindow();
}

void TForm1::ShowDataImportedforTable1Click() {
    // The flag lives in the session, and refreshViews applies it to StringGrid2_.
    session_.EsiGridVisible = !session_.EsiGridVisible;
    refreshViews();
}

void TForm1::Help1Click() {
    if (!form3_) return;
    // Centred on the main window by whole windows, frames included; halves rounded towards zero.
    const QRect main = frameGeometry();
    const QSize help = FrameSize(*form3_, *this);
    // For example, a main frame at left 120 and 1061 wide with a help frame 301 wide gives left =
    // 120 + 530 - 150 = 500.
    form3_->move(main.left() + main.width() / 2 - help.width() / 2,
                 main.top() + main.height() / 2 - help.height() / 2);
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
}

}  // namespace quelvant::ui
