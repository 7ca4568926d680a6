/*
 * Shows a conformer ensemble as a seven-column table with temperature and energy-source controls,
 * and turns the user's edits back into an Ensemble. showEnsemble keeps a copy of the ensemble and
 * fills every control while filling_ is set, so its own changes emit nothing. edited() applies the
 * ticks, the current row, the source and the temperature onto that copy. The handlers emit changed
 * only for user edits; the owner then calls edited and passes the result back to showEnsemble.
 */
#include "ui/Unit6/EnsembleWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "common/Error.h"
#include "common/NumberText.h"

namespace quelvant::ui {

namespace {

const char* const kTemperatureCaption = "Temperature (K)";

// The value is printed with a fixed number of decimals and the point is swapped for the separator.
// For example, 1.5 with 2 decimals and ',' gives "1,50". snprintf truncates to the 64-char buffer
// rather than writing past it.
QString fixed(double value, int decimals, char sep) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    QString s = QString::fromLatin1(text);
    if (sep != '.') s.replace('.', QChar(sep));
    return s;
}

// These cells can be selected but not edited.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

EnsembleWindow::EnsembleWindow(char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), sep_(decimalSeparator) {
    setObjectName("EnsembleWindow");
    setWindowTitle("Conformer Ensemble");

    // Column 0 holds the tick boxes and is the only column the itemChanged handler reacts to.
    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName("ConformerTable");
    table_->setHorizontalHeaderLabels({"Use", "File", "Program", "Energy (hartree)",
                                       QString::fromUtf8("\u0394E (kcal/mol)"), "Weight (%)",
                                       "States"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    // The file column takes the spare width.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    temperature_ = new QLineEdit(QString::fromStdString(FloatToStr(298.15, sep_)), this);
    temperature_->setObjectName("TemperatureEdit");
    source_ = new QComboBox(this);
    source_->setObjectName("EnergyChoice");
    // The item order matches EnergySource: edited() casts the index to EnergySource, and
    // showEnsemble casts it back.
    source_->addItems({"Electronic energy", "Gibbs free energy", "From an energies file"});
    energiesFile_ = new QPushButton(QString::fromUtf8("Energies File\u2026"), this);
    energiesFile_->setObjectName("EnergiesFileButton");
    summary_ = new QLabel(this);
    summary_->setObjectName("EnsembleSummary");

    auto* form = new QFormLayout;
    form->addRow(kTemperatureCaption, temperature_);
    auto* energyRow = new QHBoxLayout;
    energyRow->addWidget(source_, 1);
    energyRow->addWidget(energiesFile_);
    form->addRow("Energy", energyRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(form);
    layout->addWidget(summary_);
    resize(760, 380);

    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // setItem calls during a refill also fire itemChanged; filling_ suppresses them.
        if (!filling_ && item->column() == 0) emit changed();
    });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        // A signal is emitted only when the chosen row differs from the conformer already shown,
        // so reselecting the same row is ignored.
        if (!filling_ && table_->currentRow() >= 0 &&
            static_cast<std::size_t>(table_->currentRow()) != ensemble_.Shown)
            emit changed();
    });
    connect(temperature_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves without any typing. isModified keeps only
        // real edits, and resetting it stops a second exit from emitting again.
        if (temperature_->isModified()) {
            temperature_->setModified(false);
            emit changed();
        }
    });
    // activated fires only on user choice, so setCurrentIndex in showEnsemble emits nothing here.
    connect(source_, &QComboBox::activated, this, [this] { emit changed(); });
    connect(energiesFile_, &QPushButton::clicked, this, [this] { emit energiesFileClick(); });
}

void EnsembleWindow::showEnsemble(const Ensemble& ensemble,
                                  const std::optional<std::vector<ConformerWeight>>& weights) {
    // The guard stays on for the whole refill, so every signal from the changes below is ignored
    // until it is cleared at the end.
    filling_ = true;
    // This copy is the base edited() builds on and the Shown row the selection handler compares
    // against.
    ensemble_ = ensemble;
    // Rows are added or dropped to match the ensemble's size, and every cell is then replaced.
    table_->setRowCount(static_cast<int>(ensemble.Conformers.size()));
    for (std::size_t i = 0; i < ensemble.Conformers.size(); ++i) {
        const Conformer& c = ensemble.Conformers[i];
        const int row = static_cast<int>(i);
        auto* use = new QTableWidgetItem;
        use->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        use->setCheckState(c.Included ? Qt::Checked : Qt::Unchecked);
        table_->setItem(row, 0, use);
        table_->setItem(row, 1, cell(QString::fromStdString(c.Path)));
        table_->setItem(row, 2, cell(QString::fromStdString(c.Program)));
        const std::optional<double> energy = ConformerEnergy(c, ensemble.Source);
        // A conformer with no energy of the chosen source shows "none".
        table_->setItem(row, 3, cell(energy ? fixed(*energy, 6, sep_) : QString("none")));
        // The energy difference and weight are shown only when weights exist and this conformer's
        // weight has an Energy; otherwise those cells stay blank. The weight is a fraction shown
        // as a percent, so 0.253 is shown as "25.3".
        const bool weighed = weights && (*weights)[i].Energy;
        table_->setItem(row, 4, cell(weighed ? fixed((*weights)[i].DeltaKcal, 2, sep_) : ""));
        table_->setItem(row, 5, cell(weighed ? fixed(100 * (*weights)[i].Weight, 1, sep_) : ""));
        table_->setItem(row, 6, cell(QString::number(c.Table.StateCount)));
    }
    table_->resizeColumnsToContents();
    // After the other columns are sized to their contents, the file column is set to stretch
    // again.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // An empty ensemble selects no row; otherwise the shown conformer's row is selected.
    if (!ensemble.Conformers.empty()) table_->selectRow(static_cast<int>(ensemble.Shown));
    temperature_->setText(QString::fromStdString(FloatToStr(ensemble.TemperatureK, sep_)));
    // Clearing the flag keeps the temperature handler from treating this setText as typing.
    temperature_->setModified(false);
    source_->setCurrentIndex(static_cast<int>(ensemble.Source));
    // Without weights, the summary says the spectrum was left as it was drawn before.
    summary_->setText(weights ? QString::fromStdString(EnsembleNote(ensemble))
                              : QString("not weighed: the spectrum shows what was drawn before"));
    filling_ = false;
}

Ensemble EnsembleWindow::edited() const {
    // Starting from the last shown ensemble keeps every field the window does not edit.
    Ensemble e = ensemble_;
    // A missing item leaves that conformer's Included unchanged.
    for (std::size_t i = 0; i < e.Conformers.size(); ++i)
        if (const QTableWidgetItem* use = table_->item(static_cast<int>(i), 0))
            e.Conformers[i].Included = use->checkState() == Qt::Checked;
    // With no current row (-1), Shown keeps its last value.
    if (table_->currentRow() >= 0) e.Shown = static_cast<std::size_t>(table_->currentRow());
    e.Source = static_cast<EnergySource>(source_->currentIndex());
    double kelvin = 0;
    const std::string text = temperature_->text().toStdString();
    // Text that is not a number is rejected, as is zero or a negative value. !(kelvin > 0) also
    // rejects NaN. For example, "-5" or "abc" throws with the text quoted.
    if (ReadFloatText(text, sep_, kelvin) != FloatText::Number || !(kelvin > 0))
        throw Error(std::string(kTemperatureCaption) +
                    " must be a positive number of kelvin, not \"" + text + "\"");
    e.TemperatureK = kelvin;
    return e;
}

}  // namespace quelvant::ui
