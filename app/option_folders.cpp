/*
 * Trims a field's text and completes it to a folder path with a trailing separator, working on
 * Qt's encoded file name.
 */
#include "app/option_folders.h"

#include "model/folder_path.h"

#include <QFile>

QString FolderFromField(const QString& text) {
  const std::string folder = QFile::encodeName(text.trimmed()).toStdString();
  return QFile::decodeName(QByteArray::fromStdString(WithTrailingSeparator(folder)));
}
