// The settings file of a breed data set: its name with the extension ".cfg",
// beside the data files. A missing file reads as empty, so every setting
// takes its default.
#pragma once

#include "model/breed_settings.h"

#include <string>

class Breed_File;

// The data set's name with its extension replaced by, or extended with, "cfg".
std::string SetupFileName(const std::string& dataSetName);

// What stands at a data set's settings file name.
enum class SetupFileState {
    Missing,  // a new data set
    Empty,    // nothing but blanks and line breaks: a new data set as well
    Settings, // a section of a settings file at least; also a file that cannot be read
    Foreign,  // text without any such section: no data set's
};
SetupFileState SetupFileStateOf(const std::string& dataSetName);

// Fills `settings` from the data set's settings file. A file without a
// "Title Rules" section takes the phantom titles and rules of the
// kennel-club defaults and is written at once, unless the data set is
// read-only; a failing write leaves the settings read and raises nothing.
// Other failures raise the ModelError of Animal_And_Breed_Objects.Read_Setup.
void ReadSetupFile(BreedSettings& settings, const std::string& dataSetName, bool readOnly);

// Tidies the phantom titles and rules and writes every setting into the
// data set's settings file, keeping what else the file holds. A read-only
// data set is never written: that and any failure raise the ModelError of
// Animal_And_Breed_Objects.Write_Setup.
void WriteSetupFile(BreedSettings& settings, const std::string& dataSetName, bool readOnly);

// The same on an open data set, with its name and read-only state.
void Read_Setup(Breed_File& file);
void Write_Setup(Breed_File& file);
