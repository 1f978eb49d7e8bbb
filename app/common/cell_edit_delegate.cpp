/*
 * Builds a cell's editor from the description of its column: a drop-down list when the column has
 * choices, otherwise a line edit limited to the column's length. The editor is filled from the
 * index's edit role. On the way back its text goes to the commit callback, so the model passed to
 * setModelData is not used.
 */
#include "app/common/cell_edit_delegate.h"

#include "app/common/setup_table_model.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const SetupTableColumn* ColumnOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const SetupTableModel*>(index.model());
    return model != nullptr ? &model->Column(index.column()) : nullptr;
}

} // namespace

CellEditDelegate::CellEditDelegate(Commit commit, QObject* parent)
    : QStyledItemDelegate(parent), commit_(std::move(commit))
{
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const SetupTableColumn* column = ColumnOf(index);
    // An index that belongs to another kind of model has no column description; Qt's own editor
    // serves it.
    if (column == nullptr)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (!column->choices.isEmpty()) {
        auto* list = new QComboBox(parent);
        list->addItems(column->choices);
        return list;
    }
    auto* field = new QLineEdit(parent);
    field->setFrame(false);
    field->setMaxLength(column->maxLength);
    return field;
}

void CellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // The list is not editable, so a text that is not among the choices leaves the first
        // choice selected.
        list->setCurrentText(text);
    } else if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        field->setText(text);
    }
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (const auto* list = qobject_cast<const QComboBox*>(editor)) {
        commit_(index, list->currentText());
    } else if (const auto* field = qobject_cast<const QLineEdit*>(editor)) {
        commit_(index, field->text());
    }
}
