// A table of settings for an item view: a fixed number of rows and columns
// whose cells are read from their source each time the view asks, so the
// view always shows what the source holds. Cells are never written through
// the model: the cell editor hands the edited text to the window, which
// decides whether the source takes it (cell_edit_delegate.h).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

struct SetupTableColumn {
    QString heading;
    std::function<QString(int row)> text;
    int maxLength = 0;        // a typed text of at most this many characters
    QStringList choices = {}; // a text chosen from this list
    // A column with neither is read-only.
    bool Editable() const { return maxLength > 0 || !choices.isEmpty(); }
};

class SetupTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SetupTableModel(int rows, std::vector<SetupTableColumn> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const SetupTableColumn& Column(int column) const { return columns_.at(static_cast<size_t>(column)); }
    // The source changed: every cell is read again.
    void Refresh();

private:
    int rows_;
    std::vector<SetupTableColumn> columns_;
};
