/*
 * Trims the field's text and completes its trailing separator on the path's bytes.
 */
#include "app/options/option_folders.h"

#include "model/folder_path.h"
#include "reports/qt_text.h"

QString FolderFromField(const QString& text)
{
    return PathText(WithTrailingSeparator(PathBytes(text.trimmed())));
}
