// File names of a data set ignore letter case, as on the system the data sets
// come from: X.DAT and x.dat name one file.
#pragma once

#include <string>

// The name of an existing file that matches `path` with its last component
// compared without regard to ASCII letter case (an exact match wins);
// `path` itself when nothing matches.
std::string ResolveFileName(const std::string& path);
