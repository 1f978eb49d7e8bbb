/*
 * Splits a fileblock name into base names and attaches extensions to them.
 */
#include "engine/fileblock_names.h"

const char* const kDataExtension = "DAT";
const char* const kIndexExtension = "IX";
const char* const kDialogExtension = "DIA";
const char* const kSaveExtension = "SAV";
const char* const kLogExtension = "MSG";

FileblockNames SplitFileblockName(const std::string& name)
{
    FileblockNames names;
    const auto first = name.find(';');
    if (first == std::string::npos) {
        names.dataBase = names.indexBase = names.saveBase = name;
        return names;
    }
    names.dataBase = name.substr(0, first);
    const std::string rest = name.substr(first + 1);
    const auto second = rest.find(';');
    // Without a second ';' the count is npos and takes the whole rest: "a;b" gives data a, index
    // b, save a.
    names.indexBase = rest.substr(0, second);
    names.saveBase = second == std::string::npos ? names.dataBase : rest.substr(second + 1);
    if (names.saveBase.empty())
        names.saveBase = names.dataBase;
    return names;
}

std::string WithExtension(const std::string& base, const char* extension)
{
    const auto dot = base.rfind('.');
    // In "d.x/file" the last dot belongs to the folder, so the result is "d.x/file.DAT", while
    // "file.old" becomes "file.DAT".
    if (dot != std::string::npos && base.find_first_of("\\/", dot) == std::string::npos)
        return base.substr(0, dot + 1) + extension;
    return base + "." + extension;
}
