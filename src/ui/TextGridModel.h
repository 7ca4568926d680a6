#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "common/TextGrid.h"
#include "common/TextTable.h"

namespace quelvant::ui {

// A text grid as a string grid of the windows shows it: a fixed number of columns, missing cells
// empty, read only. With a header row, row 0 of the grid is shown as the grid's fixed top row.
// Before the first grid arrives the view shows its designed number of empty rows (the header row
// counting as one).
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    TextGridModel(int columns, int designRows, bool headerRow, QObject* parent = nullptr);

    // Takes the grid to show; nothing is redone when it equals the one shown.
    void show(const TextGrid& grid);
    // The same for a table, compared by its text: a long listing's cells are made only when it
    // changed.
    void show(const TextTable& table);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QString cell(int row, int column) const;
    void load(const TextGrid& grid);

    int columns_;
    int designRows_;
    bool headerRow_;
    bool loaded_ = false;
    TextGrid grid_;
    std::optional<TextTable> table_;  // the table grid_ was made from, if any
};

}  // namespace quelvant::ui
