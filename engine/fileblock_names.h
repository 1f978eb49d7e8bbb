// The names of a fileblock's files. A fileblock name "data;index;save" may
// give the index file and the save file other base names; without them all
// files share the data file's base name.
#pragma once

#include <string>

extern const char* const kDataExtension;   // "DAT"
extern const char* const kIndexExtension;  // "IX"
extern const char* const kDialogExtension; // "DIA"
extern const char* const kSaveExtension;   // "SAV"
extern const char* const kLogExtension;    // "MSG"

struct FileblockNames {
    std::string dataBase;
    std::string indexBase;
    std::string saveBase;
};

FileblockNames SplitFileblockName(const std::string& name);

// The base name with its extension replaced, or "." and the extension
// appended. An extension is the text after the last '.', unless a folder
// separator ('\' or '/') follows that '.'.
std::string WithExtension(const std::string& base, const char* extension);
