// The backup and report folders as the options take them from their fields.
#pragma once

#include <QString>

// The whole trimmed text names the folder; a separator is added at its end
// when missing. An empty text stays empty.
QString FolderFromField(const QString& text);
