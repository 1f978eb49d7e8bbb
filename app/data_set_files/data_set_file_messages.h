// What the copy, rename and delete of a data set tell the user about its
// files.
#pragma once

#include <QString>

#include <string>
#include <vector>

// The paths one a line.
QString PathLines(const std::vector<std::string>& paths);

// Another workstation holds `file` open, so the data set is left as it is.
QString HeldElsewhereMessage(const std::string& file);
