#include "app/option_folders.h"

#include "reports/qt_text.h"
#include "model/folder_path.h"

QString FolderFromField(const QString& text) {
  return PathText(WithTrailingSeparator(PathBytes(text.trimmed())));
}
