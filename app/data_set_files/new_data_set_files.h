// The files of a data set about to be created, as they stood before the
// creation. When the new data set's set-up does not end with OK, the files
// the creation made go again, so that the name is a new data set the next
// time as well: nothing half made stays behind. Files that were there stay;
// a settings file that was there (empty, or the data set would not be new)
// gets its text back.
#pragma once

#include <optional>
#include <string>
#include <vector>

class NewDataSetFiles {
public:
    explicit NewDataSetFiles(const std::string& dataSetPath);

    // The data set must be closed. Files that cannot be removed stay.
    void RemoveMade() const;

private:
    std::string dataSetPath_;
    std::vector<std::string> existing_;
    std::optional<std::string> settingsText_;
};
