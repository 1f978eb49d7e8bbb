/*
 * Builds the message texts that name data-set files, passing each std::string path through
 * PathText so that it can be joined into a QString.
 */
#include "app/data_set_files/data_set_file_messages.h"

#include "reports/qt_text.h"

#include <QStringList>

QString PathLines(const std::vector<std::string>& paths)
{
    QStringList lines;
    for (const std::string& path : paths)
        lines.append(PathText(path));
    return lines.join('\n');
}

QString HeldElsewhereMessage(const std::string& file)
{
    return QStringLiteral("The data set is open on another workstation:\n") + PathText(file) +
           QStringLiteral("\nClose it there and try again.");
}
