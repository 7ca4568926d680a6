/*
 * Builds the window that plots the simulated spectrum against wavelength in nm: a menu, the plot
 * picture, axis captions, four limit fields and four Update buttons. Menu actions and buttons call
 * the class's own handlers, while each field's exit only emits its own signal, leaving the work to
 * whatever is connected to it. Field texts and caption texts come from the starting texts for the
 * given decimal separator, so the window opens showing those starting values.
 */
#include "ui/Unit2/TForm2.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <map>
#include <string>
#include <string_view>

#include "shell/FieldCatalogue.h"
#include "ui/FieldExit.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"

namespace quelvant::ui {

namespace {

QLabel* makeLabel(QWidget* parent, std::string_view name, const QString& caption, int left, int top,
                  int pixels) {
    // Bold Arial at the given pixel size; adjustSize afterwards fits the label to its caption,
    // since move alone leaves the size untouched.
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    label->setFont(Arial(pixels, true));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLineEdit* makeEdit(QWidget* parent, Field field, const std::map<Field, std::string>& texts,
                    int left, int top) {
    const std::string_view name = FactsOf(field).widget;
    // texts.at throws std::out_of_range if the field has no starting text, so every field passed
    // here must be in the starting texts.
    auto* edit = new QLineEdit(QString::fromStdString(texts.at(field)), parent);
    edit->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    edit->setFont(Arial(13, true));
    edit->setGeometry(left, top, 45, 24);
    // Cursor at 0 so the start of a long text is what shows in the 45-pixel-wide box.
    edit->setCursorPosition(0);
    return edit;
}

QPushButton* makeUpdate(QWidget* parent, const char* name, int left, int top) {
    auto* button = new QPushButton("Update", parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(Arial(11));
    button->setGeometry(left, top, 45, 25);
    return button;
}

}  // namespace

TForm2::TForm2(char decimalSeparator, QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form2");
    setWindowTitle("Simulated Spectrum in wavelength (nm)");
    // Closing this window does not count toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(Arial(13));

    menuBar()->setFont(QApplication::font(menuBar()));
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("File1");
    Save1_ = file->addAction("Save");
    Save1_->setObjectName("Save1");
    Exit1_ = file->addAction("Exit");
    Exit1_->setObjectName("Exit1");
    QMenu* figures = menuBar()->addMenu("Figures");
    figures->setObjectName("Figures1");
    SaveFigure1_ = figures->addAction("Save Figure...");
    SaveFigure1_->setObjectName("SaveFigure1");
    SaveCsv1_ = figures->addAction("Save Spectrum as CSV...");
    SaveCsv1_->setObjectName("SaveCsv1");
    CsvBands1_ = figures->addAction("CSV with a Column per State");
    CsvBands1_->setObjectName("CsvBands1");
    CsvBands1_->setCheckable(true);
    Save1_->setShortcut(QKeySequence("Ctrl+S"));
    SaveFigure1_->setShortcut(QKeySequence("Ctrl+E"));
    connect(Save1_, &QAction::triggered, this, &TForm2::Save1Click);
    connect(SaveFigure1_, &QAction::triggered, this, &TForm2::SaveFigureClick);
    connect(SaveCsv1_, &QAction::triggered, this, &TForm2::SaveCsvClick);
    // Exit only hides the window; it stays alive and can be shown again with its fields intact.
    connect(Exit1_, &QAction::triggered, this, &QWidget::hide);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setBackgroundRole(QPalette::Base);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    const auto texts = StartingTexts(decimalSeparator);
    const auto caption = [&](Field field) {
        // The low wavelength caption sits at x 99, in line with Edit1, and the high one at 901,
        // next to Edit2 at 904.
        return makeLabel(client, FactsOf(field).widget, QString::fromStdString(texts.at(field)),
                         field == Field::WavelengthLowCaption ? 99 : 901, 529, 21);
    };

    Image1_ = new ImageView(823, 513, client);
    Image1_->setObjectName("Image1");
    Image1_->move(114, 12);
    makeLabel(client, "Label3", "Wavelength (nm)", 426, 532, 21);
    makeLabel(client, "Label10", "f", 85, 246, 27);
    xmin_ = caption(Field::WavelengthLowCaption);
    xmax_ = caption(Field::WavelengthHighCaption);

    Edit1_ = makeEdit(client, Field::WavelengthLow, texts, 99, 587);
    Edit2_ = makeEdit(client, Field::WavelengthHigh, texts, 904, 587);
    Edit3_ = makeEdit(client, Field::WavelengthBottom, texts, 10, 500);
    Edit4_ = makeEdit(client, Field::WavelengthTop, texts, 10, 12);
    QPushButton* buttons[] = {
        makeUpdate(client, "Button1", 147, 587), makeUpdate(client, "Button2", 856, 587),
        makeUpdate(client, "Button3", 10, 39), makeUpdate(client, "Button4", 10, 527)};
    // All four Update buttons run the same handler, whichever limit they sit beside.
    for (QPushButton* button : buttons)
        connect(button, &QPushButton::clicked, this, &TForm2::Button1Click);

    OnFieldExit(Edit1_, [this] { emit Edit1Exit(); });
    OnFieldExit(Edit2_, [this] { emit Edit2Exit(); });
    OnFieldExit(Edit3_, [this] { emit Edit3Exit(); });
    OnFieldExit(Edit4_, [this] { emit Edit4Exit(); });

    // Tab moves through the four fields, then the four buttons in creation order.
    QWidget* order[] = {Edit1_,     Edit2_,     Edit3_,     Edit4_,
                        buttons[0], buttons[1], buttons[2], buttons[3]};
    // Chains consecutive pairs, so 8 widgets take 7 setTabOrder calls, starting from index 1.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The designed client area lies below the menu bar.
    resize(967, 617 + menuBar()->sizeHint().height());
    move(160, 104);
}

}  // namespace quelvant::ui
