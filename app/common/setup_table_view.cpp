/*
 * Sets the fonts and heights of a settings table. ShowTableFont belongs before ShowAllRows, which
 * multiplies the row height it sets.
 */
#include "app/common/setup_table_view.h"

#include <QHeaderView>
#include <QTableView>

void ShowTableFont(QTableView* table)
{
    QFont bold = table->horizontalHeader()->font();
    bold.setBold(true);
    table->horizontalHeader()->setFont(bold);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
}

void ShowAllRows(QTableView* table)
{
    const int rows = table->model()->rowCount() * table->verticalHeader()->defaultSectionSize();
    // Five rows of 20, a heading of 24 and a frame of 1 give 24 + 100 + 2 = 126.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows + 2 * table->frameWidth());
}
