/*
 * Serves a read-only table model from its own copy of a text grid. Both show() overloads pass the
 * grid to load(), which resets the model only when the content differs from what is held.
 * rowCount, data and headerData read through cell(), which gives an empty string for any row or
 * column outside the grid. Until the first non-empty grid arrives, the row count comes from the
 * designed rows.
 */
#include "ui/TextGridModel.h"

namespace quelvant::ui {

TextGridModel::TextGridModel(int columns, int designRows, bool headerRow, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(columns),
      designRows_(designRows),
      headerRow_(headerRow) {}

void TextGridModel::show(const TextGrid& grid) {
    // A plain grid comes from no table, so the next table shown is never taken as unchanged.
    table_.reset();
    load(grid);
}

void TextGridModel::show(const TextTable& table) {
    // Comparing whole tables first skips building the grid at all; table_ is set after load, so it
    // names the table that the held grid came from.
    if (table_ && *table_ == table) return;
    load(table.grid());
    table_ = table;
}

void TextGridModel::load(const TextGrid& grid) {
    // An empty grid is what the session holds before the first load: keep the designed rows.
    if (grid.empty() && !loaded_) return;
    // A reset redraws the view and refits columns wherever modelReset is connected, so an equal
    // grid must not cause one.
    if (loaded_ && grid == grid_) return;
    beginResetModel();
    grid_ = grid;
    loaded_ = true;
    endResetModel();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const int rows = loaded_ ? static_cast<int>(grid_.size()) : designRows_;
    // The header row is grid row 0, not a data row. With 5 designed rows and a header, 4 rows
    // show; an empty loaded grid gives 0, not -1.
    return headerRow_ ? std::max(rows - 1, 0) : rows;
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QString TextGridModel::cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(grid_.size())) return {};
    const TextRow& cells = grid_[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return {};
    const std::string& text = cells[static_cast<std::size_t>(column)];
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // Data rows start one grid row lower when row 0 is the header.
    return cell(index.row() + (headerRow_ ? 1 : 0), index.column());
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && headerRow_) return cell(0, section);
    return {};
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quelvant::ui
