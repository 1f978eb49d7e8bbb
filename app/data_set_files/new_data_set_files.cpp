/*
 * Notes which files of a data set exist at construction, so that RemoveMade can later delete the
 * others; the object must therefore be made before the creation starts.
 */
#include "app/data_set_files/new_data_set_files.h"

#include "model/data_set_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

NewDataSetFiles::NewDataSetFiles(const std::string& dataSetPath) : dataSetPath_(dataSetPath)
{
    const std::vector<std::string> files = DataSetFiles(dataSetPath);
    for (const std::string& file : files) {
        if (IsPresentFile(file))
            existing_.push_back(file);
    }
    if (IsPresentFile(files[kSettingsFile])) {
        std::ifstream in(files[kSettingsFile], std::ios::binary);
        // An empty settings file gives an empty string, not an unset optional, so RemoveMade still
        // writes it back as empty.
        settingsText_.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

void NewDataSetFiles::RemoveMade() const
{
    // Resolved afresh, since a file made meanwhile may differ in letter case from the path found
    // earlier.
    const std::vector<std::string> files = DataSetFiles(dataSetPath_);
    for (const std::string& file : files) {
        if (std::find(existing_.begin(), existing_.end(), file) == existing_.end())
            DeleteDataSetFile(file);
    }
    if (settingsText_)
        std::ofstream(files[kSettingsFile], std::ios::binary | std::ios::trunc) << *settingsText_;
}
