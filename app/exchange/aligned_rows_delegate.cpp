/*
 * Measures each row from a copy of its style option that claims a check box and text.
 */
#include "app/exchange/aligned_rows_delegate.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

QSize AlignedRowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    // Only the copy used for measuring is changed, so rows are not painted with boxes they lack.
    row.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    if (row.text.isEmpty())
        row.text = QStringLiteral(" "); // an empty value is as high as text
    const QStyle* style = row.widget != nullptr ? row.widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), row.widget);
}
