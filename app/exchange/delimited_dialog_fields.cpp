/*
 * Holds the common file filter and reduces a line edit to one Windows-1252 byte, refilling an
 * emptied field because front() needs a character.
 */
#include "app/exchange/delimited_dialog_fields.h"

#include "reports/qt_text.h"

#include <QLineEdit>

QString DelimitedFileFilter()
{
    return QStringLiteral("Comma Separated Values (*.CSV *.csv);;Tab Separated Values (*.TSV *.tsv);;Any File (*)");
}

char FieldCharacter(QLineEdit* field)
{
    if (field->text().isEmpty())
        field->setText(QStringLiteral(" "));
    return ToCp1252(field->text()).front();
}
