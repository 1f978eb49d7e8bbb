// The ".upd" file beside a data set: the sequential export leaves it to say
// that updated sequential files were written; the main window announces it
// once and deletes it.
#pragma once

#include <QString>

#include <optional>
#include <string>

// The ".upd" file of the data set, found without regard to letter case.
std::string UpdateFileName(const std::string& dataSetPath);

// The notice for the data set's ".upd" file, with the file's last line;
// nothing when there is no such file.
std::optional<QString> UpdateNotice(const std::string& dataSetPath);
