// Rows of one height in lists that stand side by side, row beside row: each
// row as high as it would be with a check box and some text, whether it has
// them or not, so that a list of checkable rows lines up with plain ones.
#pragma once

#include <QStyledItemDelegate>

class AlignedRowsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
