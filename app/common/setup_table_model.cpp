/*
 * Serves a flat table to a view by calling a column's text function for each cell asked for. No
 * cell text is stored, so after a change in the source Refresh must tell the view to ask again.
 */
#include "app/common/setup_table_model.h"

SetupTableModel::SetupTableModel(int rows, std::vector<SetupTableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns))
{
}

int SetupTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int SetupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SetupTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Display and edit roles share one text, so an editor starts from what the cell shows.
    return Column(index.column()).text(index.row());
}

QVariant SetupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return Column(section).heading;
}

Qt::ItemFlags SetupTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && Column(index.column()).Editable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

void SetupTableModel::Refresh()
{
    // An empty table has no corner cells to name in the signal.
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}
