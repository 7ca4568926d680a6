#pragma once

#include <QWidget>
#include <optional>

#include "shell/Ensemble.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvant::ui {

// "Conformer Ensemble": each conformer with its program, energy, energy above the lowest, weight
// and number of states, a tick box to leave it out, and the temperature and the energy that
// weigh them. Choosing a row shows that conformer's listing and ESI table. Like the other windows
// it only reports what the user changed; the main window weighs and draws.
class EnsembleWindow : public QWidget {
    Q_OBJECT
  public:
    explicit EnsembleWindow(char decimalSeparator, QWidget* parent = nullptr);

    // Shows the ensemble with its weights, or without (an ensemble that could not be weighed).
    void showEnsemble(const Ensemble& ensemble,
                      const std::optional<std::vector<ConformerWeight>>& weights);

    // The ensemble as the window holds it now: ticks, temperature and energy read from the
    // controls. A temperature that is no positive number is an Error naming its field.
    Ensemble edited() const;

    QTableWidget* table() const { return table_; }
    QLineEdit* temperatureEdit() const { return temperature_; }
    QComboBox* energyChoice() const { return source_; }

  signals:
    // Any change the user made: a tick, the temperature (on leaving it), the energy, the row.
    void changed();
    void energiesFileClick();

  private:
    char sep_;
    Ensemble ensemble_;
    bool filling_ = false;
    QTableWidget* table_;
    QLineEdit* temperature_;
    QComboBox* source_;
    QPushButton* energiesFile_;
    QLabel* summary_;
};

}  // namespace quelvant::ui
