#include "app/main_window/update_notice.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "reports/qt_text.h"

#include <fstream>

namespace {

// The last line as a line-by-line reader ends on it: a line end at the very
// end of the file starts no further line.
std::string LastLine(std::istream& in)
{
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        last = line;
    }
    return last;
}

} // namespace

std::string UpdateFileName(const std::string& dataSetPath)
{
    return ResolveFileName(WithExtension(dataSetPath, "upd"));
}

std::optional<QString> UpdateNotice(const std::string& dataSetPath)
{
    std::ifstream file(UpdateFileName(dataSetPath), std::ios::binary);
    if (!file)
        return std::nullopt;
    return QStringLiteral("Updated Sequential Files for ") + PathText(dataSetPath) + '\n' +
           QStringLiteral("have been added as of ") + FromCp1252(LastLine(file)) + QStringLiteral(".\n") +
           QStringLiteral("Use menu item \"Edit | Import (Read) | Read Sequential Files\"\n") +
           QStringLiteral("to add the updated data to your Breed Data Set.");
}
