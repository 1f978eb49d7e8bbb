// The data set an export window works on, and the caption that names it.
#pragma once

#include <QString>

class Breed_File;

// The current data set; a logic error when none is open.
Breed_File& OpenDataSet();

// `start` + the breed's full name + " data set".
QString DataSetCaption(const char* start);
