// What the delimited export and import dialogs share: the filter of their
// file dialogs and the reading of their one-character fields.
#pragma once

#include <QString>

class QLineEdit;

QString DelimitedFileFilter();

// The field's character; an emptied field is taken as a blank and shows one.
char FieldCharacter(QLineEdit* field);
