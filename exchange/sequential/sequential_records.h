// The lines of a sequential file set as the export makes them: the title
// set-up of .da0, the two first lines of .da1 to .da7 and the record lines
// of one animal (layout in sequential_format.h).
#pragma once

#include "exchange/sequential/sequential_format.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BreedSettings;
class TDog;

// What the export's dialog lets the user leave out.
struct SequentialRecordChoices {
    bool microchip = false; // else the 25th field of .da1 stays empty
    bool comments = false;  // else no .da6 line is made
};

// Takes one record line and the number of its file.
using SequentialLineWrite = std::function<void(int fileNumber, std::string_view line)>;

// The whole .da0.
std::vector<std::string> TitleSetupLines(const BreedSettings& settings);

// Line 1 of .da1 to .da7: the breed's full name and the file's heading.
std::string SequentialHeadingLine(const BreedSettings& settings, int fileNumber);

// Hands the animal's lines to `write`: always its .da1 line, the others
// when they hold something. The parents' names are given by the caller,
// empty for an unknown parent. Each line is made in `buffer`, which the
// caller keeps from animal to animal so that its room is reused.
void AnimalRecordLines(const TDog& animal, std::string_view sireName, std::string_view damName,
                       const SequentialRecordChoices& choices, std::string& buffer, const SequentialLineWrite& write);
