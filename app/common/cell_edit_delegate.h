// The cell editor of a settings table (setup_table_model.h): a text field of
// the column's length or a drop-down list of its choices. When an edit ends
// the text goes to the window's commit, never into the model, so the window
// can refuse it and the cell keeps showing what the source holds.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using Commit = std::function<void(const QModelIndex& cell, const QString& text)>;

    CellEditDelegate(Commit commit, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Commit commit_;
};
